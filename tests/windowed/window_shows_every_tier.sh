#!/usr/bin/env bash
# What the window itself shows, at each graphics tier: frames without MSAA are composed straight
# into the window and the high tier's go through a resolve, so both ways must put the five cars
# on the screen, not only into the screenshots. Usage: window_shows_every_tier.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/game_log.sh"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT

for tier in high medium low lowest; do
  "$bin" --data-dir "$dir/d" --mute --graphics "$tier" --scene CarLineup --size 960x540 2>"$dir/$tier.log" &
  pid=$!
  win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
  wait_for_log "$dir/$tier.log" "scene ready: CarLineup"  # its first frame is in the window
  python3 "$here/grab_window.py" "$win" 960 540 "$dir/$tier.png"
  kill "$pid"
  wait "$pid" || true
  pid=""
  python3 "$here/check_png.py" "$dir/$tier.png" --size 960x540 --min-colours 100 \
    --expect 0.15,0.5,yellow --expect 0.31,0.5,red --expect 0.9,0.52,green --expect 0.01,0.3,sky ||
    { echo "the window at $tier does not show the cars" >&2; exit 1; }
done
echo "window_shows_every_tier: ok"
