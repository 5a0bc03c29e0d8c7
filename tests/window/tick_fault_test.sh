#!/usr/bin/env bash
# The window's stop on a fault inside a tick: velmora runs in a real window under Xvfb beside a
# game module whose game object fails inside its third tick (faulty_game.cpp, under the real
# module's name). Start is clicked with xdotool; the program must print the fault once, as
# "velmora: error: ...", and end by itself with status 1 instead of failing again every tick.
#
#   tick_fault_test.sh VELMORA_BINARY FAULTY_MODULE WORK_DIR
# (it runs itself again as `tick_fault_test.sh --inside ...` within the X server).
set -euo pipefail

inside_x=false
if [ "$1" = "--inside" ]; then
  inside_x=true
  shift
fi
velmora=$1
module=$2
work=$3

# The intro's big start button (stage coordinates), armed at its 200th tick (8 s).
click_x=370
click_y=346
armed_seconds=8.5
want="velmora: error: FaultyGame 'game' has no child 'btnPause'"

inside() {
  export VELMORA_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  local dir="$work/program"
  mkdir -p "$dir"
  cp "$velmora" "$(dirname "$velmora")"/*.so "$dir/"
  cp -r "$(dirname "$velmora")/art" "$dir/art"
  cp "$module" "$dir/Velmora.so"
  # (the sanitizers' own summary of suppressed leaks is not the program's word)
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0" "$dir/velmora" >"$work/fault.log" 2>&1 &
  local pid=$!
  local wid
  wid=$(timeout 60 xdotool search --sync --name '^Pimsy$' | head -1) || true
  if [ -z "$wid" ]; then
    echo "FAIL: no window named Pimsy appeared"
    cat "$work/fault.log"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep "$armed_seconds"
  # Until the program ends: a loaded machine may run the intro late.
  for _ in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool mousemove --window "$wid" $((click_x * WIDTH / 800)) $((click_y * HEIGHT / 480)) \
      click 1 2>/dev/null || true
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
if ! command -v Xvfb >/dev/null || ! command -v xvfb-run >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian packages xvfb xauth), so no real window can be tested"
  exit 77
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$velmora" "$module" "$work"
