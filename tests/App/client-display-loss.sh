#!/bin/sh
# The client in a window on its own virtual X server; the server ends under
# it, and the client must leave within a few seconds. Whatever happens, the
# script ends both processes it started before it exits.
#   client-display-loss.sh CLIENT WORK_DIR CONFIG
# Exit 77 (skipped) where Xvfb is not installed.
set -u
client=$1 work=$2 config=$3
command -v Xvfb >/dev/null 2>&1 || exit 77
rm -rf "$work"
mkdir -p "$work"

xvfb="" app=""
end() {
  for pid in $app $xvfb; do kill -TERM "$pid" 2>/dev/null; done
  sleep 0.2
  for pid in $app $xvfb; do kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
}
trap end EXIT
trap 'exit 143' TERM INT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

printf 'screenshot up.png\nwait 300\nquit\n' >"$work/long.script"
DISPLAY=":$(cat "$work/display")" "$client" --config "$config" --home "$work/home" \
  --script "$work/long.script" --screenshot "$work" >"$work/client.out" 2>&1 &
app=$!
for _ in $(seq 300); do [ -s "$work/up.png" ] && break; kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
[ -s "$work/up.png" ] || { echo "the window did not come up"; cat "$work/client.out"; exit 1; }

kill -TERM "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "the client still runs 10 s after its display went away"; tail -5 "$work/client.out"
  exit 1
fi
wait "$app"
status=$?
app=""
[ "$status" -ne 0 ] || { echo "the client ended with 0 without its display"; exit 1; }
exit 0
