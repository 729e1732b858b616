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
check() { python3 "$here/check_png.py" "$@"; }

# A car on the lot under the HUD: sky, the red car, the see-through yellow marker in its bay,
# the orange pause button.
"$bin" --data-dir "$dir/a" --scene RenderShowcase --frames 4 --screenshot "$dir/showcase.png"
check "$dir/showcase.png" --size 1280x720 --min-colours 300 --some 0.46,0.3,0.6,0.43,marker,1500 \
  --expect 0.85,0.2,sky --expect 0.52,0.66,red --expect 0.95,0.08,orange --expect 0.048,0.072,yellow

# F12 while playing, then again after the window was resized, then twice at once.
"$bin" --data-dir "$dir/b" --scene CarLineup --size 960x540 &
pid=$!
win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
# Oldest first: a second picture within one second is named "-2" and sorts by time, not name.
shots() { find "$dir/b" -name 'screenshot-*.png' -printf '%T@ %p\n' 2>/dev/null | sort -n | cut -d' ' -f2-; }
wait_for_shots() {
  for _ in $(seq 1 100); do
    [ "$(shots | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  echo "no screenshot number $1 appeared in the data directory" >&2
  return 1
}
sleep 0.5
xdotool key --window "$win" F12
wait_for_shots 1
sleep 1.1  # screenshot names carry the second
check "$(shots | head -n 1)" --size 960x540 --min-colours 100
xdotool windowsize "$win" 800 450
sleep 0.5
xdotool key --window "$win" F12
wait_for_shots 2
check "$(shots | tail -n 1)" --size 800x450 --min-colours 100 --expect 0.01,0.3,sky
sleep 1.1
xdotool key --window "$win" F3
sleep 0.3
xdotool key --window "$win" F12
wait_for_shots 3
check "$(shots | tail -n 1)" --size 800x450 --some 0,0,0.5,0.15,overlay,30
sleep 1.1
xdotool key --window "$win" F11
sleep 0.5
xdotool key --window "$win" F12
wait_for_shots 4
check "$(shots | tail -n 1)" --size 1600x900
sleep 1.1
xdotool key --window "$win" F11
sleep 0.5
xdotool key --window "$win" F12
wait_for_shots 5
check "$(shots | tail -n 1)" --size 800x450
# Hidden, the game waits for the window to come back, then draws on; a quit still gets through.
sleep 1.1
xdotool windowunmap --sync "$win"
sleep 0.5
xdotool windowmap --sync "$win"
xdotool key --window "$win" F12
wait_for_shots 6
# Two presses within one second keep both pictures.
xdotool key --window "$win" F12
sleep 0.2
xdotool key --window "$win" F12
wait_for_shots 8
xdotool windowunmap --sync "$win"
sleep 0.3
kill -TERM "$pid"
wait "$pid"
pid=""
grep -q "window hidden: the game waits" "$dir/b/kerbside.log"
grep -q "window shown again after" "$dir/b/kerbside.log"
echo "window: ok"
