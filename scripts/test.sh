#!/usr/bin/env bash
# Installs what is missing, builds the test build and runs every test. Exits non-zero on any failure.
#   scripts/test.sh [ctest args...]   the suite; then, when clang is installed, each fuzz target for a
#                                     short fixed number of inputs from its seeds (build/fuzz)
#   scripts/test.sh --sanitize        the suite built with AddressSanitizer and
#                                     UndefinedBehaviorSanitizer (build/sanitize), then the soak
# CTest runs each test in its own process; the suite is then run again as one process in shuffled
# orders, so a test that leans on state another test left behind fails here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_tree "$ROOT/build/sanitize" RelWithDebInfo -DPRECINCT_TESTS=ON -DPRECINCT_SANITIZE=ON "${LINE_TABLES[@]}"
  cd "$ROOT/build/sanitize"
  # LeakSanitizer runs at every exit: a leaked object fails the test that leaked it. The windowed
  # tests run under their own virtual X server (render.windowed_tests_under_xvfb), where memory errors
  # fail them; with a display of the caller's they would also run one by one, and the X, D-Bus and
  # Mesa libraries' allocations left at exit (unloaded by then, so no suppression can name them) would
  # fail each one.
  env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --output-on-failure -j "$(nproc)" "$@"
  "$ROOT/scripts/soak.sh" "$ROOT/build/sanitize/precinct"
  exit 0
fi
build_tree "$ROOT/build/test" RelWithDebInfo -DPRECINCT_TESTS=ON "${LINE_TABLES[@]}"
cd "$ROOT/build/test"
ctest --output-on-failure -j "$(nproc)" "$@"

SHUFFLE_SEEDS=(1 2 3)
display=()
if command -v Xvfb >/dev/null; then display=("$ROOT/scripts/with-xvfb.sh"); fi
for seed in "${SHUFFLE_SEEDS[@]}"; do
  echo "precinct: the whole suite in one process, shuffled with seed $seed"
  PRECINCT_CONTENT_DIR="$ROOT/content" "${display[@]}" ./precinct_tests --gtest_shuffle \
    --gtest_random_seed="$seed" --gtest_brief=1
done

# Only a missing clang skips the fuzz targets; a fuzz tree that fails to build fails the run.
if command -v clang++ >/dev/null 2>&1; then
  build_fuzz_tree
  cd "$ROOT/build/fuzz"
  ctest --output-on-failure -j "$(nproc)"
else
  echo "precinct: clang is not installed; the fuzz targets were not run (scripts/fuzz.sh installs it)"
fi
