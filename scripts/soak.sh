#!/usr/bin/env bash
# scripts/soak.sh PRECINCT [BATTLES]: the soak of the sanitizer build (scripts/test.sh --sanitize).
#  1. `precinct soak`: BATTLES (default 200) battles one after another in one process, over every
#     level and the skills weak, medium, strong, 0.1, 0.5 and 0.8, through the game's own roads
#     between them. It fails when an object is left behind, a pool holds more than it ever needed,
#     the heap keeps growing, or LeakSanitizer finds a leak (once the session is gone, and at exit).
#  2. one battle of every level, each in its own process with a fresh profile: a new player's start
#     and every exit under LeakSanitizer, with the skills in turn.
#  3. the save crash harness of the suite with 1,000 kills (PRECINCT_CRASH_KILLS sets another count).
# Any memory error or undefined behaviour stops the process with the sanitizer's report.
set -euo pipefail
precinct="${1:?usage: scripts/soak.sh PRECINCT [BATTLES]}"
battles="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1

start=$SECONDS
"$precinct" soak --battles "$battles" --seed 1 || { echo "soak: the in-process soak failed"; exit 1; }
echo "soak: $battles battles in one process in $((SECONDS - start)) s"

levels="$("$precinct" validate | sed -n 's/^  \([0-9]*\) levels.*/\1/p')"
skills=(weak medium strong 0.1 0.5 0.8)
wins=0; losses=0
for ((level = 1; level <= levels; level++)); do
  skill="${skills[$(((level - 1) % ${#skills[@]}))]}"
  line="$("$precinct" play --headless --level "$level" --bot "$skill" --loadout best --seed "$level" --seconds 900 \
          --data-dir "$work/run$level" 2>"$work/err" | tail -n 1)" || {
    echo "soak: level $level (bot $skill) failed:"; tail -n 30 "$work/err"; exit 1; }
  case "$line" in
    "result: win"*) wins=$((wins + 1)) ;;
    "result: lose"*) losses=$((losses + 1)) ;;
    *) echo "soak: level $level (bot $skill) did not end: $line"; exit 1 ;;
  esac
  rm -rf "$work/run$level"
done
echo "soak: $levels fresh starts, one a level: $wins won, $losses lost, no sanitizer report"

# 3. the save crash harness with many more kills than the suite's run: every committed value must read
#    back and no save may be half applied.
tests="$(dirname "$precinct")/precinct_tests"
if [ -x "$tests" ]; then
  PRECINCT_CRASH_KILLS="${PRECINCT_CRASH_KILLS:-1000}" "$tests" --gtest_filter='SaveCrash.*' --gtest_brief=1 |
    grep -E "save crash harness|FAILED|Failure" || { echo "soak: the save crash harness failed"; exit 1; }
else
  echo "soak: $tests is missing; the save crash harness was not run"
fi
