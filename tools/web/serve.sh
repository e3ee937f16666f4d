#!/usr/bin/env bash
# Serves build-web/dist on http://127.0.0.1:PORT/ (default 8080) with the content types the
# page needs (application/wasm for the module).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec /usr/bin/python3 tools/web/serve.py "${1:-8080}" build-web/dist
