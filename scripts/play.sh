#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
build_tree "$ROOT/build/release" Release -DPRECINCT_TESTS=OFF
exec "$ROOT/build/release/precinct" "$@"
