#!/usr/bin/env bash
# The window opens as the player left it: resized and moved, then closed, the next start has the
# same size and place; left in full screen (F11), the next start is full screen and F11 returns
# to the kept size. A --size run opens that size and leaves the kept one alone, and a broken
# settings file is reported and replaced, never fatal. Usage: window_settings.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/game_log.sh"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
data="$dir/d"
settings="$data/settings.json"
log="$data/kerbside.log"

# Starts the game and waits until its first scene is on the screen.
start() {
  local ready
  ready=$(($(log_count "$log" "scene ready: SplashScene") + 1))
  "$bin" --data-dir "$data" --scene SplashScene "$@" 2>>"$dir/stderr" &
  pid=$!
  win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
  wait_for_log "$log" "scene ready: SplashScene" "$ready"
}
quit() {
  kill -TERM "$pid"
  wait "$pid"
  pid=""
}
# F12 until a picture has the size (a size change reaches the picture a moment later), then
# checks the last one, so a wrong size is named.
shot_is() {
  local next tries=0 file
  while :; do
    next=$(($(log_count "$log" "screenshot saved to ") + 1))
    xdotool key --window "$win" F12
    file="$(saved_screenshot "$log" "$next")"
    python3 "$here/check_png.py" "$file" --size "$1" >/dev/null 2>&1 && return 0
    tries=$((tries + 1))
    [ "$tries" -lt 40 ] || break
    sleep 0.25
  done
  python3 "$here/check_png.py" "$file" --size "$1"
}
setting() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$settings" "$1"; }
expect_setting() {
  local got
  got="$(setting "$1")"
  if [ "$got" != "$2" ]; then
    echo "settings.json: $1 is $got, expected $2" >&2
    exit 1
  fi
}

# First start: the default size; the player resizes and moves the window, then closes it.
start
shot_is 1280x720
xdotool windowsize --sync "$win" 900 500
xdotool windowmove --sync "$win" 120 80
sleep 0.3
quit
expect_setting windowWidth 900
expect_setting windowHeight 500
expect_setting windowX 120
expect_setting windowY 80
expect_setting fullscreen False

# It comes back the same, then goes full screen and is closed that way.
start
shot_is 900x500
read -r x y < <(xdotool getwindowgeometry --shell "$win" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
[ "$x $y" = "120 80" ] || { echo "the window opened at $x,$y, not where it was left" >&2; exit 1; }
xdotool key --window "$win" F11
shot_is 1600x900
quit
expect_setting fullscreen True
expect_setting windowWidth 900

# Full screen again at the next start; F11 returns to the kept window size.
start
shot_is 1600x900
xdotool key --window "$win" F11
shot_is 900x500
quit
expect_setting fullscreen False

# --size is for this run only.
start --size 640x360
shot_is 640x360
quit
expect_setting windowWidth 900
expect_setting windowHeight 500

# A broken file: reported, the defaults serve, and it is replaced by a good one.
printf '{"windowWidth": 9' >"$settings"
start
shot_is 1280x720
quit
grep -q "settings: .*settings.json is not a JSON object; using the defaults" "$log"
expect_setting windowWidth 1280
echo "window settings: ok"
