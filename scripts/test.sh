#!/usr/bin/env bash
# Installs what is missing, builds the test build and runs every test. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build_tree "$ROOT/build/test" RelWithDebInfo -DPRECINCT_TESTS=ON
cd "$ROOT/build/test"
ctest --output-on-failure -j "$(nproc)" "$@"
