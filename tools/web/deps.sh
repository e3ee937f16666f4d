#!/usr/bin/env bash
# Builds the web edition's libraries with emscripten from Debian's own source packages
# (Debian ships no web builds of them, and emscripten's ports would download). The result
# goes to a folder outside the clone keyed by the compiler and the source versions, so a
# second build — or CI on the same machine — reuses it. Prints that folder on its last line;
# with --prefix it only prints it.
#
#   LOODASH_WEB_CACHE  the cache root (default ~/.cache/loodash-web)
#   LOODASH_WEB_JOBS   parallel compile jobs (default 2)
set -euo pipefail
# A step that fails without a message of its own (a pipeline under pipefail) is still named.
trap 'echo "web deps: FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
export NODE_PATH=/usr/share/nodejs
root="${LOODASH_WEB_CACHE:-$HOME/.cache/loodash-web}"
jobs="${LOODASH_WEB_JOBS:-2}"
mkdir -p "$root"

sources=(libsdl2 libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 nettle zlib libpng1.6)

# The .dsc apt would fetch names each source's exact version; apt's own error is shown.
dsc_of() {
  local uris
  uris="$(apt-get source --print-uris -qq "$1")" || return 1
  grep -o "[^/' ]*\.dsc" <<< "$uris" | sed -n 1p || true
}
versions=""
for s in "${sources[@]}"; do
  d="$(dsc_of "$s")"
  if [ -z "$d" ]; then
    echo "web deps: no source package '$s' (is there a deb-src entry? run ./setup.sh --web)" >&2
    exit 1
  fi
  versions+="$d"$'\n'
done
emcc_says="$(emcc --version 2>&1)" || { echo "web deps: emcc --version failed: $emcc_says" >&2; exit 1; }
emver="$(grep -o '[0-9]\+\.[0-9]\+\.[0-9]\+' <<< "$emcc_says" | sed -n 1p || true)"
key="emcc-$emver-$(printf '%s%s' "$versions" "$(cat "$0")" | sha256sum | cut -c1-12)"
prefix="$root/$key"
if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/.complete" ]; then
  echo "web deps: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$prefix/src"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
printf '%s' "$versions" > "$prefix/versions.txt"
cflags=(-O2 -fno-exceptions)

fetch() {  # fetch SOURCE -> prints the unpacked folder
  local s="$1" dir
  dir="$(find "$work/$s" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)"
  if [ -z "$dir" ]; then
    mkdir -p "$work/$s"
    (cd "$work/$s" && apt-get source -qq --only-source "$s" > /dev/null 2>&1 ||
      apt-get source -qq "$s" > /dev/null)
    dir="$(find "$work/$s" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  fi
  echo "$dir"
}

# Compiles C files into one static library: archive NAME OUT_DIR FLAGS... -- FILES...
archive() {
  local name="$1" out="$2"
  shift 2
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'emcc "$@" -c "$0" -o "'"$out"'/$(echo "$0" | tr / _).o"' {} "${cflags[@]}" "${flags[@]}"
  rm -f "$prefix/lib/$name"
  emar rcs "$prefix/lib/$name" "$out"/*.o
}

step() {  # step NAME: runs build_NAME once
  if [ -f "$prefix/.done-$1" ]; then return; fi
  echo "web deps: building $1" >&2
  local t0=$SECONDS
  "build_$1"
  touch "$prefix/.done-$1"
  echo "web deps: $1 took $((SECONDS - t0)) s" >&2
}

cmake_build() {  # cmake_build SRC BUILD_DIR ARGS...
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
  ninja -C "$build" -j "$jobs" install >> "$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
}

# The in-memory codec only: the gz file functions are not used.
build_zlib() {
  local src
  src="$(fetch zlib)"
  archive libz.a "$work/obj/zlib" -I"$src" -- \
    "$src"/{adler32,compress,crc32,deflate,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_libpng() {
  local src
  src="$(fetch libpng1.6)"
  cp "$src/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
  cp "$src/png.h" "$src/pngconf.h" "$prefix/include/"
  archive libpng16.a "$work/obj/png" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -- \
    "$src"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
}

# Without the parts the game never calls in the browser (power, locale, URL opening,
# sensors) and the disk and offscreen drivers; video, events, audio, timers, touch, haptics
# and joysticks (which haptics sits on) stay.
build_sdl2() {
  cmake_build "$(fetch libsdl2)" "$work/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_SENSOR=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
}

# With the zlib above: freetype's own copy would clash with it at link time.
build_freetype() {
  cmake_build "$(fetch freetype)" "$work/build-freetype" -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  local src
  src="$(fetch libsdl2-ttf)"
  archive libSDL2_ttf.a "$work/obj/ttf" -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -- \
    "$src/SDL_ttf.c"
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}

# WAV and OGG only, through the decoders the mixer's source ships (stb_vorbis, dr_wav).
build_sdl2_mixer() {
  local src files
  src="$(fetch libsdl2-mixer)"
  files=("$src"/src/*.c "$src/src/codecs/music_wav.c" "$src/src/codecs/music_ogg_stb.c"
    "$src/src/codecs/load_aiff.c" "$src/src/codecs/load_voc.c" "$src/src/codecs/mp3utils.c")
  archive libSDL2_mixer.a "$work/obj/mixer" -I"$prefix/include/SDL2" -I"$src/include" \
    -I"$src/src" -I"$src/src/codecs" -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -- "${files[@]}"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

build_box2d() {
  cmake_build "$(fetch box2d)" "$work/build-box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Debian's sqlite3 source is the full tree: its amalgamation is made natively (needs tclsh).
# No WAL: its index lives in a mapped file that the browser's storage would keep stale, so a
# reload would read old progress; the rollback journal keeps every commit in the file itself.
build_sqlite3() {
  local src
  src="$(fetch sqlite3)"
  mkdir -p "$work/build-sqlite3"
  (cd "$work/build-sqlite3" && "$src/configure" > configure.log 2>&1 &&
    make sqlite3.c > make.log 2>&1)
  archive libsqlite3.a "$work/obj/sqlite3" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL -- "$work/build-sqlite3/sqlite3.c"
  cp "$work/build-sqlite3/sqlite3.h" "$prefix/include/"
}

# The symmetric ciphers only: no public-key half (it would need GMP), no assembler.
build_nettle() {
  local src
  src="$(fetch nettle)"
  # The host is named so configure knows it cross-compiles (it cannot run what emcc makes).
  (cd "$src" && emconfigure ./configure --host=wasm32-unknown-linux-gnu --disable-assembler \
    --disable-shared --disable-public-key --disable-documentation --disable-openssl --disable-fat \
    > configure.log 2>&1 && emmake make -j "$jobs" libnettle.a > make.log 2>&1 &&
    mkdir -p "$prefix/include/nettle" && cp ./*.h "$prefix/include/nettle/" &&
    cp libnettle.a "$prefix/lib/") || { tail -n 30 "$src/configure.log" "$src/make.log" >&2; return 1; }
}

# Three lanes side by side: SDL2's configure (about 160 checks, each an emcc link), nettle's
# and SQLite's are serial, so alone they would leave the second core idle for minutes.
# SDL2_ttf needs SDL2 and freetype, so it comes last.
lanes=("sdl2 sdl2_mixer" "zlib libpng freetype box2d" "sqlite3 nettle")
pids=()
for lane in "${lanes[@]}"; do
  # shellcheck disable=SC2086 # a lane is a list of names
  (for lib in $lane; do step "$lib"; done) &
  pids+=($!)
done
failed=()
for i in "${!lanes[@]}"; do
  wait "${pids[$i]}" || failed+=("${lanes[$i]}")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "web deps: FAILED in: ${failed[*]} (logs under $work)" >&2
  exit 1
fi
step sdl2_ttf
rm -rf "$work"
touch "$prefix/.complete"
echo "web deps: built into $prefix" >&2
echo "$prefix"
