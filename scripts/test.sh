#!/usr/bin/env bash
# Installs what is missing, builds the test build and runs every test. Exits non-zero on any failure.
# CTest runs each test in its own process; the suite is then run again as one process in shuffled
# orders, so a test that leans on state another test left behind fails here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build_tree "$ROOT/build/test" RelWithDebInfo -DPRECINCT_TESTS=ON
cd "$ROOT/build/test"
ctest --output-on-failure -j "$(nproc)" "$@"

SHUFFLE_SEEDS=(1 2 3)
display=()
if command -v xvfb-run >/dev/null; then display=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
for seed in "${SHUFFLE_SEEDS[@]}"; do
  echo "precinct: the whole suite in one process, shuffled with seed $seed"
  PRECINCT_CONTENT_DIR="$ROOT/content" "${display[@]}" ./precinct_tests --gtest_shuffle \
    --gtest_random_seed="$seed" --gtest_brief=1
done
