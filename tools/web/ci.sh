#!/usr/bin/env bash
# The web edition's CI steps, after the native ones: the libraries (built once, then taken
# from the cache), the page, and the browser tests in headless Chromium. The state
# comparison uses the desktop build's loodash (build/loodash), which must exist.
set -euo pipefail
cd "$(dirname "$0")/../.."
stamp() { echo "== web: $1 [$(date -u +%T)]"; }
if [ ! -x "${LOODASH_BINARY:-build/loodash}" ]; then
  echo "web CI: no desktop build at ${LOODASH_BINARY:-build/loodash} (the browser tests compare with it)" >&2
  exit 1
fi
stamp "libraries"
./setup.sh --web
stamp "page"
tools/web/build.sh
stamp "browser tests"
LOODASH_WEB_DIST="${LOODASH_WEB_BUILD:-build-web}/dist" /usr/bin/python3 tests/web/test_browser.py -v
stamp "done"
