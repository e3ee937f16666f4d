#!/usr/bin/env bash
# Builds the web edition into build-web/dist/: index.html, game.js, game.wasm and game.data
# (the packed assets). The libraries come from tools/web/deps.sh's cache (built on first use).
#   LOODASH_WEB_JOBS   parallel jobs (default 2)
#   LOODASH_WEB_BUILD  the build folder (default build-web)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
prefix="$(tools/web/deps.sh | tail -n 1)"
build="${LOODASH_WEB_BUILD:-build-web}"
emcmake cmake -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOODASH_WERROR=ON \
  -DLOODASH_TESTS=OFF -DLOODASH_BENCH=OFF -DLOODASH_WEB_PREFIX="$prefix" > /dev/null
cmake --build "$build" -j "${LOODASH_WEB_JOBS:-2}"
echo "web: $build/dist is ready (serve it with tools/web/serve.sh)"
