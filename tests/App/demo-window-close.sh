#!/bin/sh
# Runs scripts/demo in a window on a virtual X server, closes the window as a
# person would, and expects the demo to end by itself with status 0.
#   demo-window-close.sh SOURCE_DIR BUILD_DIR CLOSE_HELPER WORK_DIR
# The demo runs in a process group of its own (the demo, the client and the
# fixture service), which is ended on every way out of this script, so that a
# failed run leaves nothing behind. Exit 77 (skipped) where xvfb-run is not
# installed.
set -u
source_dir=$1 build_dir=$2 closer=$3 work=$4
command -v xvfb-run >/dev/null 2>&1 || exit 77
command -v setsid >/dev/null 2>&1 || exit 77
rm -rf "$work"
mkdir -p "$work"

exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
  source_dir=$1 build_dir=$2 closer=$3 work=$4
  demo=""
  end() {
    [ -n "$demo" ] || return 0
    kill -TERM -- "-$demo" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 -- "-$demo" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL -- "-$demo" 2>/dev/null
  }
  trap end EXIT
  trap "exit 143" TERM INT
  KES_BUILD_DIR="$build_dir" setsid "$source_dir/scripts/demo" --home "$work/home" >"$work/demo.out" 2>&1 &
  demo=$!
  if ! "$closer" "Kestrova Pad" "$demo" 120; then
    echo "the demo did not end when its window was closed"; cat "$work/demo.out"
    exit 1
  fi
  wait "$demo"
  status=$?
  if [ "$status" -ne 0 ]; then echo "the demo ended with $status"; cat "$work/demo.out"; fi
  grep -q "^demo: fixture service at http://127.0.0.1:" "$work/demo.out" || { echo "no fixture service"; exit 1; }
  [ -s "$work/home/fixture-requests.log" ] || { echo "the request log was not kept in the home"; exit 1; }
  exit "$status"' sh "$source_dir" "$build_dir" "$closer" "$work"
