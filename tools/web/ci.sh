#!/usr/bin/env bash
# The web edition's CI steps, after the native ones: the libraries (built once, then taken
# from the cache), the page, and the browser tests in headless Chromium. The state
# comparison uses the desktop build's loodash (build/loodash).
set -euo pipefail
cd "$(dirname "$0")/../.."
./setup.sh --web
tools/web/build.sh
LOODASH_WEB_DIST="${LOODASH_WEB_BUILD:-build-web}/dist" /usr/bin/python3 tests/web/test_browser.py -v
