#!/usr/bin/env bash
# The window as a desktop sees it, under Xvfb: its class names the desktop entry (StartupWMClass),
# it carries the game's icon, F12 saves a picture into screenshots/, and a level whose window
# loses the focus pauses and stays paused when the focus comes back.
# Usage: desktop_window.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "desktop_window: $*" >&2; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/game_log.sh"
entry="$here/../../dist/org.kerbside.Kerbside.desktop"

# The focus goes away once the level is ready and comes back a second later; the pause page is
# still up at 8 s.
cat >"$dir/check.script" <<'SCRIPT'
wait seconds 8
expect active Pause
SCRIPT
"$bin" --data-dir "$dir/d" --level 2 --size 480x270 --mute --script "$dir/check.script" 2>"$dir/err" &
pid=$!
win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"

class="$(xprop -id "$win" WM_CLASS)"
wanted="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[ -n "$wanted" ] || fail "the desktop entry has no StartupWMClass"
grep -q "\"$wanted\"" <<<"$class" || fail "the window's class is $class, the desktop entry says $wanted"
xprop -id "$win" -notype 32c _NET_WM_ICON >"$dir/icon"
icon="$(head -c 200 "$dir/icon")"
grep -q "_NET_WM_ICON = 64, 64," <<<"$icon" || fail "the window shows no 64x64 icon: $icon"

wait_for_log "$dir/d/kerbside.log" "scene ready: "  # the level is built after the window shows
xdotool windowfocus --sync "$win"
sleep 0.5
root="$(xwininfo -root | awk '/Window id:/ {print $4}')"
xdotool windowfocus "$root"
sleep 1
xdotool windowfocus --sync "$win"
xdotool key --window "$win" F12
wait "$pid" || fail "the level did not stay paused: $(grep -v '^info' "$dir/err" | tail -n 5)"
pid=""
grep -q "screenshot saved to $dir/d/screenshots/screenshot-" "$dir/err" || fail "F12 saved no screenshot: $(cat "$dir/err")"
ls "$dir/d/screenshots/"screenshot-*.png >/dev/null
echo "desktop window: ok"
