#!/usr/bin/env bash
# Desktop controls in a real window under Xvfb: X key presses and a mouse click travel through
# the window's event sink and the input system to a level's own on-screen controls, and a script
# running in the same game checks what those controls wrote. Usage: controls.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/game_log.sh"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT

# S presses the reverse pedal (it sets steeringTutorialLive), D turns the steering wheel and
# letting go clears that key and sets arrowTutorialLive; a click on the pause button opens the
# pause page with an ad over it, and Esc, the back key, closes the ad and then the page.
cat >"$dir/check.script" <<'SCRIPT'
wait seconds 7
expect pref accTutorialLive 0
expect pref steeringTutorialLive 0
expect pref arrowTutorialLive 1
expect inactive Pause
expect active PauseButton
SCRIPT
"$bin" --data-dir "$dir/d" --level 2 --size 480x270 --mute --script "$dir/check.script" &
pid=$!
win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
log="$dir/d/kerbside.log"
wait_for_log "$log" "scene ready: "  # the level is built after the window shows
xdotool keydown --window "$win" s
sleep 0.3
xdotool keyup --window "$win" s
xdotool keydown --window "$win" d
sleep 0.4
xdotool keyup --window "$win" d
# The pause button sits in the top-right corner: (1210, 65) of 1280x720, scaled to 480x270.
xdotool mousemove --window "$win" 454 24 click 1
wait_for_log "$log" "HandleAdOpened event received"
xdotool key --window "$win" Escape
wait_for_log "$log" "HandleAdClosed event received"
xdotool key --window "$win" Escape
wait "$pid"
pid=""
echo "controls: ok"
