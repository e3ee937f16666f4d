#!/usr/bin/env bash
# Installs the Debian packages Loo Dash builds and runs with, only those missing.
# Safe to run any number of times.
#   --web  also what the web edition needs: emscripten, Chromium for its tests, a deb-src
#          entry for the machine's own archive, and the libraries built for the web from
#          Debian's source packages (tools/web/deps.sh; cached outside the clone).
set -euo pipefail
cd "$(dirname "$0")"

web=false
for arg in "$@"; do
  case "$arg" in
    --web) web=true ;;
    *) echo "setup: unknown option '$arg' (use --web or nothing)" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libssl-dev nettle-dev
  libcpp-httplib-dev libbrotli-dev zlib1g-dev libpng-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 time clang-14 libclang-rt-14-dev
  xvfb xdotool
)
web_packages=(emscripten node-acorn chromium python3-websocket tcl dpkg-dev)
if $web; then packages+=("${web_packages[@]}"); fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# `apt-get source` needs deb-src entries: a sibling of the machine's own deb822 file, with the
# same archive and suites.
add_source_entries() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 1
  fi
  local own=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$own" ]; then
    echo "setup: no $own to copy a deb-src entry from; add one for your archive" >&2
    exit 1
  fi
  sed 's/^Types: deb$/Types: deb-src/' "$own" |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources > /dev/null
  echo "setup: added deb-src entries in /etc/apt/sources.list.d/debian-src.sources"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sources_added=false
if $web && add_source_entries; then sources_added=true; fi
if [ ${#missing[@]} -gt 0 ] || $sources_added; then
  "${apt_get[@]}" update -qq
fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

if $web; then
  nice tools/web/deps.sh > /dev/null
fi
