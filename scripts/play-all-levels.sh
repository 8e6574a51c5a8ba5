#!/usr/bin/env bash
# Plays every level headless with the bot, several seeds each, once with the default pistol and once
# with the ScarL in the first slot, six runs at a time, and prints per level and loadout the wins,
# the median battle time and every run that went wrong (no result, a zombie alive at the win, a
# lose panel beside the win panel).
#
#   scripts/play-all-levels.sh [--bin PATH] [--levels "1 2 ..."] [--seeds "1 2 ..."] [--bot SKILL]
#                              [--jobs N] [--seconds S]
#
# The ScarL loadout is written into a fresh preference store (`w_e` "8,1") with the sqlite3 tool.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="$ROOT/build/test/precinct"
LEVELS="$(seq -s ' ' 1 24)"
SEEDS="1 2 3 4 5"
BOT=strong
JOBS=6
SECONDS_LIMIT=600

while [ $# -gt 0 ]; do
  case "$1" in
    --bin) BIN="$2"; shift 2 ;;
    --levels) LEVELS="$2"; shift 2 ;;
    --seeds) SEEDS="$2"; shift 2 ;;
    --bot) BOT="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    --seconds) SECONDS_LIMIT="$2"; shift 2 ;;
    *) echo "play-all-levels: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$BIN" ] || { echo "play-all-levels: no game binary at $BIN (build first)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "play-all-levels: needs the sqlite3 tool (Debian package sqlite3)" >&2; exit 2; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# One run: prints "loadout level seed outcome time alive panels".
play_one() {
  local loadout="$1" level="$2" seed="$3"
  local dir="$WORK/$loadout-$level-$seed"
  mkdir -p "$dir/data"
  if [ "$loadout" = scarl ]; then
    sqlite3 "$dir/data/prefs.db" \
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO prefs VALUES('w_e','8,1');"
  fi
  local last
  last="$("$BIN" play --headless --level "$level" --bot "$BOT" --seed "$seed" --seconds "$SECONDS_LIMIT" \
            --data-dir "$dir/data" --dump-state "$dir/state.json" 2>/dev/null | tail -n 1)"
  local outcome time alive panels
  outcome="$(sed -n 's/^result: \([a-z]*\) .*/\1/p' <<<"$last")"
  time="$(sed -n 's/.* time=\([0-9.]*\) .*/\1/p' <<<"$last")"
  alive="$(grep -o '"zombiesAlive": *[0-9]*' "$dir/state.json" | grep -o '[0-9]*$' || echo '?')"
  panels="$(tr -d '\n ' <"$dir/state.json" | grep -o '"visiblePanels":\[[^]]*\]' | sed 's/"visiblePanels"://' || true)"
  echo "$loadout $level $seed ${outcome:-?} ${time:-?} ${alive:-?} ${panels:-[]}"
}
export -f play_one
export BIN BOT SECONDS_LIMIT WORK

for loadout in pistol scarl; do
  for level in $LEVELS; do
    for seed in $SEEDS; do echo "$loadout $level $seed"; done
  done
done | xargs -P "$JOBS" -L 1 bash -c 'play_one "$0" "$1" "$2"' >"$WORK/runs.txt"

runs_per_level="$(wc -w <<<"$SEEDS")"
sort -k1,1 -k2,2n -k3,3n "$WORK/runs.txt" | awk -v n="$runs_per_level" '
  function median(list, count,   i, j, t, a) {
    if (count == 0) return "-"
    split(list, a, " ")
    for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return count % 2 ? a[(count + 1) / 2] : sprintf("%.2f", (a[count / 2] + a[count / 2 + 1]) / 2)
  }
  {
    key = $2; loadout = $1; levels[key] = 1
    k = loadout SUBSEP key
    if ($4 == "win") wins[k]++
    if ($4 == "lose") losses[k]++
    times[k] = times[k] " " $5; count[k]++
    if ($5 + 0 > longest + 0) { longest = $5; longestRun = sprintf("%s level %s seed %s", loadout, key, $3) }
    if ($4 != "win" && $4 != "lose") problems = problems sprintf("  %s level %s seed %s: result %s at %s s\n", loadout, key, $3, $4, $5)
    if ($4 == "win" && $6 != "0") problems = problems sprintf("  %s level %s seed %s: %s zombies alive at the win\n", loadout, key, $3, $6)
    if ($4 == "win" && index($7, "LosePanel")) problems = problems sprintf("  %s level %s seed %s: lose panel beside the win\n", loadout, key, $3)
  }
  END {
    printf "%-6s | %-10s %-12s | %-10s %-12s\n", "level", "pistol", "median s", "scarl", "median s"
    for (l = 1; l <= 100; l++) {
      if (!(l in levels)) continue
      p = "pistol" SUBSEP l; s = "scarl" SUBSEP l
      printf "%-6s | %-10s %-12s | %-10s %-12s\n", l, (wins[p] + 0) "/" n, median(times[p], count[p]), (wins[s] + 0) "/" n, median(times[s], count[s])
    }
    printf "longest battle: %s s (%s)\n", longest, longestRun
    if (problems == "") print "every battle ended in a win or a loss; no zombie alive at a win; no lose panel beside a win"
    else { print "problems:"; printf "%s", problems; exit 1 }
  }'
