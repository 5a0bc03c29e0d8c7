#!/usr/bin/env bash
# Starts velmora in a real window under Xvfb, waits for the intro's start button, clicks it with
# xdotool, takes a screenshot of the welcome screen, presses the back key (Escape), takes one of
# the exit popup, and compares both with `velmora --headless`'s `shot` of the same states, scaled
# to the window: the window's stretch, renderer and input must agree with the driver's.
#
#   window_test.sh VELMORA_BINARY WORK_DIR
# (it runs itself again as `window_test.sh --inside ...` within the X server). First, the program
# beside a broken copy of its art must print its one message and end with status 1.
set -euo pipefail
source "$(dirname "$0")/window_lib.sh"

inside_x=false
if [ "$1" = "--inside" ]; then
  inside_x=true
  shift
fi
velmora=$1
work=$2

if [ "$inside_x" = false ]; then
  need_xvfb
  for tool in xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (xdotool / imagemagick)"; exit 1; }
  done
  rm -rf "$work"
  mkdir -p "$work"
fi

intro_seconds=10
intro_ticks=250
# How long the window runs after the click and after the back key, and the same in driver ticks
# (40 ms each); the exit popup has slid in after 0.6 s.
settle_seconds=2
settle_ticks=50
popup_seconds=2
popup_ticks=50
# The welcome screen's baby sobs all the time, so where she sits is masked out of the strict
# comparison (stage coordinates: left top right bottom).
mask="100 230 345 480"
# RMSE, normalised to 0..1: the whole picture, and the picture without the animated part.
whole_limit=0.12
masked_limit=0.02

grab() {  # grab WINDOW_ID NAME: the window's part of the screen
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/window_$2.png"
}

# The program beside a broken copy of its art: it names the fault and ends with status 1 instead
# of opening the game.
broken_art() {
  local dir="$work/broken"
  copy_program "$velmora" "$dir"
  sed -i '/{name: btnPause, symbol: Mc_pausebuttoncopy11_180/d' "$dir/art/level1/first_half.yaml"
  local status=0
  # (the sanitizers' own summary of suppressed leaks is not the program's word)
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0" timeout 60 "$dir/velmora" \
    >"$work/broken.log" 2>&1 || status=$?
  local want="level1/first_half.yaml:[0-9]*: clip 'Step1_Velmora' has no child 'btnPause' on frame 1, which level 1 needs"
  if [ "$status" -ne 1 ] || ! grep -q "^$want\$" "$work/broken.log" || [ "$(wc -l <"$work/broken.log")" -ne 1 ]; then
    echo "FAIL: on broken art velmora ended with status $status and said:"
    cat "$work/broken.log"
    return 1
  fi
  echo "broken art: $(cat "$work/broken.log") (status 1)"
}

inside() {
  export VELMORA_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  broken_art
  "$velmora" >"$work/window.log" 2>&1 &
  local pid=$!
  local wid X Y WIDTH HEIGHT SCREEN WINDOW
  find_window "$pid" "$work/window.log" || return 1
  echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
  sleep "$intro_seconds"
  # A loaded machine may run the intro late: click again a little later (once the game is up, the
  # point lies on the welcome screen's empty floor, where a click does nothing).
  for _ in 1 2 3; do
    click_start
    sleep 1.5
  done
  sleep "$settle_seconds"
  grab "$wid" welcome
  xdotool key --window "$wid" Escape
  sleep "$popup_seconds"
  grab "$wid" popup
  echo "$WIDTH $HEIGHT" >"$work/size"

  # A window close ends the program with status 0 (SDL turns the TERM signal into a quit).
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: velmora ended with status $status"
    cat "$work/window.log"
    return 1
  fi
}

if [ "$inside_x" = true ]; then
  inside
  exit
fi
xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$velmora" "$work"

read -r width height <"$work/size"

# The driver's pictures of the same states.
answers=$(printf 'tick %s\nclick %s,%s\ntick %s\nshot %s\nkey back\ntick %s\nshot %s\n' \
  "$intro_ticks" "$click_x" "$click_y" "$settle_ticks" "$work/headless_welcome.png" \
  "$popup_ticks" "$work/headless_popup.png" |
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$velmora" --headless)
echo "driver: $(echo "$answers" | tr '\n' ' ')"
if [ "$(echo "$answers" | grep -c '^ok')" -ne 7 ]; then
  echo "FAIL: the driver did not answer ok seven times"
  exit 1
fi

rmse() {  # prints the normalised RMSE of two pictures
  # (compare's status says whether they differ at all; the figure is what counts)
  { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}
masked() {  # a copy of the picture with the mask painted black
  read -r l t r b <<<"$mask"
  convert "$1" -fill black -draw "rectangle $((l * width / 800)),$((t * height / 480)) \
    $((r * width / 800)),$((b * height / 480))" "$2"
}
failed=0
for state in welcome popup; do
  convert "$work/headless_$state.png" -resize "${width}x${height}!" "$work/headless_${state}_scaled.png"
  masked "$work/window_$state.png" "$work/window_${state}_masked.png"
  masked "$work/headless_${state}_scaled.png" "$work/headless_${state}_masked.png"
  whole=$(rmse "$work/window_$state.png" "$work/headless_${state}_scaled.png")
  part=$(rmse "$work/window_${state}_masked.png" "$work/headless_${state}_masked.png")
  echo "$state: RMSE whole $whole (limit $whole_limit), without the animated part $part" \
    "(limit $masked_limit)"
  if ! awk -v w="$whole" -v p="$part" -v wl="$whole_limit" -v pl="$masked_limit" \
      'BEGIN { exit !(w != "" && p != "" && w <= wl && p <= pl) }'; then
    echo "FAIL: the window and the driver's shot of the $state differ (pictures in $work)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
