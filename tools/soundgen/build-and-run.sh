#!/bin/sh
# Builds the sound generator and rewrites the game's effect clips (assets/Sounds) and music
# tracks (assets/Musics). The output is deterministic: rerunning it changes no file (CTest's
# tools.soundgen checks that with the loodash-soundgen the main build makes; the music's bytes
# depend on the libvorbis release, see MusicFile.h).
set -eu
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -I"$repo" \
    "$repo/tools/soundgen/SoundGen.cpp" "$repo/tools/soundgen/MusicFile.cpp" \
    "$repo/tools/soundgen/OggVorbis.cpp" "$repo/engine/audio/AudioFileFormat.cpp" \
    $(pkg-config --cflags --libs vorbisenc vorbisfile vorbis ogg) -o "$work/soundgen"
"$work/soundgen" "$repo/assets"
