#!/usr/bin/env bash
# scripts/fuzz.sh TARGET [SECONDS [FLAG...]]: runs one libFuzzer target (fuzz/TARGET_fuzz.cpp) for
# SECONDS (default 60) from its committed seeds and the working corpus of earlier runs, then prints
# libFuzzer's totals (inputs run, corpus size). Further flags go to libFuzzer (-runs=N stops after N
# inputs; -jobs=N -workers=N runs N processes, each logging to fuzz-K.log). Installs Debian's clang
# and libFuzzer runtime first when they are missing. A crash leaves its input as crash-* in the
# current folder: make it a test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS [LIBFUZZER_FLAG...]]; targets:" $(cd "$ROOT/fuzz" && ls *_fuzz.cpp | sed 's/_fuzz.cpp//') >&2
  exit 2
fi
target="$1"
seconds="${2:-60}"
shift $(( $# < 2 ? $# : 2 ))
[ -f "$ROOT/fuzz/${target}_fuzz.cpp" ] || { echo "precinct: no fuzz target '$target'" >&2; exit 2; }
install_missing_packages
install_missing_packages "${FUZZ_PACKAGES[@]}"
# Runs started together share one build: the first makes it while the others wait.
mkdir -p "$ROOT/build"
exec 9>"$ROOT/build/fuzz-build.lock"
flock 9
build_fuzz_tree
flock -u 9
# The targets write scratch files per input; memory-backed ones make them many times faster.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$ROOT/build/fuzz/fuzz-corpus/$target"
mkdir -p "$work"
"$ROOT/build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$@" \
  "$work" "$ROOT/fuzz/corpus/$target"
