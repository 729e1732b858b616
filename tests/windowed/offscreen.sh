#!/usr/bin/env bash
# Headless runs that ask for a screenshot draw off-screen (no X server needed): the five cars
# side by side come out at the requested size, each in its own paint. A run that asks for a
# scene that does not exist, or that finds no OpenGL at all, fails without writing a picture.
# Screenshots are written only to .png names, and replace what stands there instead of writing
# through it.
# Usage: offscreen.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene CarLineup --frames 2 --size 1280x720 --screenshot "$dir/lineup.png"
python3 "$here/check_png.py" "$dir/lineup.png" --size 1280x720 --min-colours 300 \
  --expect 0.15,0.5,yellow --expect 0.31,0.5,red --expect 0.9,0.52,green --expect 0.01,0.3,sky
if env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene NoSuchScene --frames 2 --screenshot "$dir/none.png" 2>/dev/null; then
  echo "an unknown scene should fail" >&2
  exit 1
fi
[ ! -e "$dir/none.png" ]
# Without any GL the run says so and fails rather than pretending it saved a picture.
if SDL_VIDEODRIVER=none-such env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene CarLineup --frames 1 \
    --screenshot "$dir/nogl.png" 2>"$dir/nogl.log"; then
  echo "a screenshot without OpenGL should fail" >&2
  exit 1
fi
grep -q "needs OpenGL" "$dir/nogl.log"
[ ! -e "$dir/nogl.png" ]
# A script's screenshot replaces what stands at its name (a link, a second name of another file)
# whole, never writing through it, and writes only pictures: a text file is refused and kept.
echo "keep me" >"$dir/victim.txt"
echo "me too" >"$dir/victim2.txt"
echo "my notes" >"$dir/notes.txt"
ln -s "$dir/victim.txt" "$dir/linked.png"
ln "$dir/victim2.txt" "$dir/hardlinked.png"
printf 'wait frames 2\nscreenshot %s\nscreenshot %s\n' "$dir/linked.png" "$dir/hardlinked.png" >"$dir/shots.script"
env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene CarLineup --size 320x180 --script "$dir/shots.script" \
  --screenshot "$dir/last.png"
[ "$(cat "$dir/victim.txt")" = "keep me" ] && [ "$(cat "$dir/victim2.txt")" = "me too" ]
for f in linked hardlinked; do
  [ -f "$dir/$f.png" ] && [ ! -L "$dir/$f.png" ]
  python3 "$here/check_png.py" "$dir/$f.png" --size 320x180 --min-colours 50
done
printf 'wait frames 2\nscreenshot %s\n' "$dir/notes.txt" >"$dir/notes.script"
if env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene CarLineup --size 320x180 \
    --script "$dir/notes.script" --screenshot "$dir/last.png" 2>"$dir/notes.log"; then
  echo "a screenshot over a text file should fail" >&2
  exit 1
fi
grep -q "notes.script:2: screenshot $dir/notes.txt: the file name must end in .png" "$dir/notes.log"
[ "$(cat "$dir/notes.txt")" = "my notes" ]
if env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene CarLineup --frames 1 --screenshot "$dir/notes.txt" \
    2>"$dir/notes2.log"; then
  echo "--screenshot over a text file should fail" >&2
  exit 1
fi
grep -q -- "--screenshot: the file name must end in .png" "$dir/notes2.log"
[ "$(cat "$dir/notes.txt")" = "my notes" ]
echo "offscreen: ok"
