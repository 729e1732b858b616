#!/usr/bin/env bash
# Headless runs that ask for a screenshot draw off-screen (no X server needed): the five cars
# side by side come out at the requested size, each in its own paint. A run that asks for a
# scene that does not exist, or that finds no OpenGL at all, fails without writing a picture.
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
echo "offscreen: ok"
