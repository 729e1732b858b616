#!/usr/bin/env bash
# The real window under Xvfb: the show scene is drawn and saved after a few frames, F12 saves a
# screenshot into the data directory, the picture follows a window resize, F3 shows the debug
# overlay, F11 goes fullscreen and back, a hidden window holds the game until it shows again,
# and SIGTERM quits cleanly even then. Usage: window.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
source "$here/lib/game_log.sh"
check() { python3 "$here/check_png.py" "$@"; }

# A car on the lot under the HUD: sky, the red car, the see-through yellow marker in its bay,
# the orange pause button.
"$bin" --data-dir "$dir/a" --scene RenderShowcase --frames 4 --screenshot "$dir/showcase.png"
check "$dir/showcase.png" --size 1280x720 --min-colours 300 --some 0.46,0.3,0.6,0.43,marker,1500 \
  --expect 0.85,0.2,sky --expect 0.52,0.66,red --expect 0.95,0.08,orange --expect 0.048,0.072,yellow

# F12 while playing, then again after the window was resized, then twice at once. The log names
# each picture as it is saved, in order.
"$bin" --data-dir "$dir/b" --scene CarLineup --size 960x540 &
pid=$!
log="$dir/b/kerbside.log"
win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
shot() { saved_screenshot "$log" "$1"; }
taken=0
last=""
# F12; `last` is the picture it saved.
press_f12() {
  xdotool key --window "$win" F12
  taken=$((taken + 1))
  last="$(shot "$taken")"
}
# A key or a window size change reaches the picture a moment later: F12 until one passes the
# check (check_png.py's arguments).
shot_until() {
  local tries=0
  press_f12
  until check "$last" "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 40 ] || { echo "no picture with $* after $tries tries: $last" >&2; check "$last" "$@"; return 1; }
    sleep 0.25
    press_f12
  done
}
wait_for_log "$log" "scene ready: CarLineup"
press_f12
check "$last" --size 960x540 --min-colours 100
xdotool windowsize "$win" 800 450
shot_until --size 800x450
check "$last" --min-colours 100 --expect 0.01,0.3,sky
xdotool key --window "$win" F3
shot_until --size 800x450 --some 0,0,0.5,0.15,overlay,30
xdotool key --window "$win" F11
shot_until --size 1600x900
xdotool key --window "$win" F11
shot_until --size 800x450
# Hidden, the game waits for the window to come back, then draws on; a quit still gets through.
xdotool windowunmap --sync "$win"
wait_for_log "$log" "window hidden: the game waits" 1
xdotool windowmap --sync "$win"
press_f12
# Two presses within one second keep both pictures.
press_f12
first="$last"
sleep 0.2
press_f12
[ "$first" != "$last" ] || { echo "two presses saved one file: $last" >&2; exit 1; }
for n in $(seq 1 "$taken"); do [ -f "$(shot "$n")" ] || { echo "screenshot $n is gone: $(shot "$n")" >&2; exit 1; }; done
xdotool windowunmap --sync "$win"
wait_for_log "$log" "window hidden: the game waits" 2
kill -TERM "$pid"
wait "$pid"
pid=""
grep -q "window hidden: the game waits" "$dir/b/kerbside.log"
grep -q "window shown again after" "$dir/b/kerbside.log"
echo "window: ok"
