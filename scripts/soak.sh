#!/usr/bin/env bash
# scripts/soak.sh PRECINCT [BATTLES]: plays BATTLES (default 200) headless battles with the bot, over
# every level and every skill, each in its own process with a fresh profile. Meant for the sanitizer
# build (scripts/test.sh --sanitize): any memory error, undefined behaviour or leaked object ends
# that process with an error and fails the soak. Prints the outcomes.
set -euo pipefail
precinct="${1:?usage: scripts/soak.sh PRECINCT [BATTLES]}"
battles="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels="$("$precinct" validate | sed -n 's/^  \([0-9]*\) levels.*/\1/p')"
skills=(weak medium strong 0.1 0.5 0.8)
wins=0; losses=0
for ((i = 0; i < battles; i++)); do
  level=$((i % levels + 1))
  skill="${skills[$((i / levels % ${#skills[@]}))]}"
  line="$(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 "$precinct" play --headless --level "$level" --bot "$skill" \
          --seed "$((i + 1))" --seconds 900 --data-dir "$work/run$i" 2>"$work/err" | tail -n 1)" || {
    echo "soak: battle $i (level $level, bot $skill) failed:"; tail -n 30 "$work/err"; exit 1; }
  case "$line" in
    "result: win"*) wins=$((wins + 1)) ;;
    "result: lose"*) losses=$((losses + 1)) ;;
    *) echo "soak: battle $i (level $level, bot $skill) did not end: $line"; exit 1 ;;
  esac
  rm -rf "$work/run$i"
done
echo "soak: $battles battles over $levels levels and ${#skills[@]} skills: $wins won, $losses lost, no sanitizer report"
