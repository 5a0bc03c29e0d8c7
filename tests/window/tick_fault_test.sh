#!/usr/bin/env bash
# The window's stop on a fault inside a tick: velmora runs in a real window under Xvfb beside a
# game module whose game object fails inside its third tick (faulty_game.cpp, under the real
# module's name). Start is clicked with xdotool; the program must print the fault once, as
# "velmora: error: ...", and end by itself with status 1 instead of failing again every tick.
#
#   tick_fault_test.sh VELMORA_BINARY FAULTY_MODULE WORK_DIR
# (it runs itself again as `tick_fault_test.sh --inside ...` within the X server).
set -euo pipefail
source "$(dirname "$0")/window_lib.sh"

inside_x=false
if [ "$1" = "--inside" ]; then
  inside_x=true
  shift
fi
velmora=$1
module=$2
work=$3

armed_seconds=8.5
want="velmora: error: FaultyGame 'game' has no child 'btnPause'"

inside() {
  export VELMORA_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  local dir="$work/program"
  copy_program "$velmora" "$dir"
  cp "$module" "$dir/Velmora.so"
  # (the sanitizers' own summary of suppressed leaks is not the program's word)
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0" "$dir/velmora" >"$work/fault.log" 2>&1 &
  local pid=$!
  local wid X Y WIDTH HEIGHT SCREEN WINDOW
  find_window "$pid" "$work/fault.log" || return 1
  sleep "$armed_seconds"
  # Until the program ends: a loaded machine may run the intro late.
  for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    click_start 2>/dev/null || true
    sleep 1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: velmora still runs 20 s after Start was clicked"
    kill -TERM "$pid"
    wait "$pid" || true
    cat "$work/fault.log"
    return 1
  fi
  local status=0
  wait "$pid" || status=$?
  local errors
  errors=$(grep -c '^velmora: error:' "$work/fault.log" || true)
  if [ "$status" -ne 1 ] || [ "$errors" -ne 1 ] || ! grep -qxF "$want" "$work/fault.log"; then
    echo "FAIL: on a fault inside a tick velmora ended with status $status and said:"
    cat "$work/fault.log"
    return 1
  fi
  echo "fault inside a tick: $want (status 1)"
  echo "PASS"
}

if [ "$inside_x" = true ]; then
  inside
  exit
fi
need_xvfb
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$velmora" "$module" "$work"
