#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) with a window
# manager (openbox), so that the windows of the programs under Wine are
# shown, activated and closed as on a desktop; both end with the command.
#
#   tests/windows/with_display.sh COMMAND [ARGUMENT...]
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
wm=
cleanup() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
for _ in $(seq 600); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$dir/display")
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
set +e
"$@"
status=$?
exit $status
