#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: install missing Debian packages, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the game and the tests need, by Debian 12 package name.
PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  libbullet-dev librecast-dev libtweeny-dev libstb-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  fonts-dejavu-core xvfb xauth sqlite3
)

# Only for scripts/fuzz.sh, which asks for them: Debian's clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# install_missing_packages [package...]   (default: PACKAGES)
install_missing_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "precinct: installing missing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The trees test.sh and fuzz.sh make carry line tables only (-g1): a failing test's, a sanitizer's or
# a fuzzer's backtrace still names each function, file and line, and the full debug information would
# cost a fifth to a quarter of every file's compile in a build from nothing.
LINE_TABLES=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# build_tree DIR BUILD_TYPE [extra cmake args...]
build_tree() {
  local dir="$1" type="$2"; shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

# The libFuzzer build (clang, sanitizers, fuzz/ targets only); true when clang is there to make it.
build_fuzz_tree() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local dir="$ROOT/build/fuzz"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRECINCT_TESTS=OFF -DPRECINCT_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${LINE_TABLES[@]}" "$@"
  fi
  cmake --build "$dir" -j "$(nproc)" --target precinct_fuzzers
}
