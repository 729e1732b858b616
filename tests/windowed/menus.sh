#!/usr/bin/env bash
# The menu screens drawn off-screen at a small size: the main menu's buttons, QUIT last (on a
# second start, after the instructor choice), the level list with level 1 open and level 2
# locked, both environment cards and the garage's first swatch. Usage: menus.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
shot() {  # scene frames file
  env -u DISPLAY "$bin" --headless --data-dir "$dir/d" --scene "$1" --frames "$2" --size 640x360 --screenshot "$3" >/dev/null 2>&1
}
check() { python3 "$here/check_png.py" "$@"; }

shot SplashScene 1 "$dir/first.png"  # the first start only offers the instructors
shot SplashScene 60 "$dir/menu.png"
check "$dir/menu.png" --size 640x360 --min-colours 200 --expect 0.5,0.42,yellow --expect 0.5,0.62,sky --expect 0.5,0.78,dark
shot Level 3 "$dir/level.png"
check "$dir/level.png" --expect 0.14,0.264,yellow --expect 0.32,0.264,dark
shot Environment 3 "$dir/env.png"
check "$dir/env.png" --expect 0.15,0.3,sky --expect 0.85,0.3,red
shot Garage 45 "$dir/garage.png"
check "$dir/garage.png" --min-colours 200 --expect 0.328,0.838,yellow
echo "menus: ok"
