#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a while with a fixed seed, starting from
# its seed corpus (and, for prefabs, the shipped level and menu assets). A crash leaves
# its input in <build>/artifacts/ and fails the run; commit it under
# fuzz/regressions/<Target>/ so the normal tests replay it.
#   fuzz/run.sh [build-fuzz] [seconds per target]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-30}"
mkdir -p "$build/artifacts"
status=0
for program in "$build"/*Fuzz; do
  target="$(basename "$program" Fuzz)"
  work="$build/corpus/$target"
  mkdir -p "$work"
  seeds=("$here/corpus/$target")
  [ -d "$here/regressions/$target" ] && seeds+=("$here/regressions/$target")
  # As long as the real inputs may be: remote configuration and assets up to the 1 MiB
  # cap, driver lines 64 KiB, the rest small.
  case "$target" in
    Prefab) seeds+=("$here/../assets/Level" "$here/../assets/UI"); max_len=1048576 ;;
    RemoteConfig) max_len=1048576 ;;
    DriverCommand) max_len=65536 ;;
    *) max_len=4096 ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  if ! "$program" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$work" "${seeds[@]}" > "$build/$target.log" 2>&1; then
    echo "fuzz: $target FAILED (see $build/$target.log and $build/artifacts/)"
    tail -40 "$build/$target.log"
    status=1
  fi
done
exit $status
