# What the real-window tests share; sourced by them.

# The stage point to click: the intro's big start button, armed at its 200th tick (8 s).
click_x=370
click_y=346

# need_xvfb: ends the test as skipped where no X server can be started.
need_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xvfb-run >/dev/null; then
    echo "SKIP: Xvfb is not installed (Debian packages xvfb xauth), so no real window can be tested"
    exit 77
  fi
}

# copy_program VELMORA DIR: the program, its libraries and its art in DIR, to change beside it.
copy_program() {
  mkdir -p "$2"
  cp "$1" "$(dirname "$1")"/*.so "$2/"
  cp -r "$(dirname "$1")/art" "$2/art"
}

# find_window PID LOG: waits for the program's window; sets wid and its geometry (X Y WIDTH
# HEIGHT). Fails, showing LOG, when none appears.
find_window() {
  wid=$(timeout 60 xdotool search --sync --name '^Pimsy$' | head -1) || true
  if [ -z "$wid" ]; then
    echo "FAIL: no window named Pimsy appeared"
    cat "$2"
    kill "$1" 2>/dev/null || true
    return 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# click_start: clicks the intro's start button in the window found.
click_start() {
  xdotool mousemove --window "$wid" $((click_x * WIDTH / 800)) $((click_y * HEIGHT / 480)) click 1
}
