#!/usr/bin/env bash
# scripts/with-xvfb.sh CMD [ARGS...]: runs CMD under a virtual X server of its own (one 1280x720
# screen, 24 bits) and exits with CMD's status. Xvfb takes a free display number itself
# (-displayfd), so runs started side by side never share a server: `xvfb-run -a` can hand two
# starts the same number, and windows on one display take the focus from each other (an unfocused
# game holds itself) or lose their server when the other run ends.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: scripts/with-xvfb.sh CMD [ARGS...]" >&2; exit 2; }
dir="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
number=""
read -r number <"$dir/display" || true
if [ -z "$number" ]; then echo "with-xvfb: Xvfb did not start" >&2; exit 2; fi
# The command runs as a child (not exec'd), so the server is stopped once it is done, and with it
# when this script is told to stop (a test's time-out).
DISPLAY=":$number" "$@" &
child=$!
trap 'kill "$child" 2>/dev/null || true; exit 143' TERM INT
status=0
wait "$child" || status=$?
exit "$status"
