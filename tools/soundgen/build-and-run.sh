#!/bin/sh
# Builds the sound generator and rewrites the game's effect clips (assets/Sounds) and music
# tracks (assets/Musics). The output is deterministic: rerunning it changes no file (CTest's
# tools.soundgen checks that with the loodash-soundgen the main build makes).
set -eu
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I"$repo" \
    "$repo/tools/soundgen/SoundGen.cpp" "$repo/engine/audio/AudioFileFormat.cpp" \
    -o "$work/soundgen"
"$work/soundgen" "$repo/assets"
