#!/usr/bin/env bash
# A script drives the real window: on the first start the menu offers the instructors, the
# script clicks Anna, sees the introduction scene and saves what the window shows, which must
# be the introduction (her portrait's blonde hair and the yellow Continue button), not a blank.
# Usage: script_click.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat > "$dir/flow.txt" <<SCRIPT
wait seconds 6
expect active CharSelectionPage
click SelectAnna
wait frames 2
expect scene CharIntro
expect pref charSelected 3
screenshot $dir/intro.png
SCRIPT
"$bin" --data-dir "$dir/d" --scene SplashScene --mute --script "$dir/flow.txt"
python3 "$here/check_png.py" "$dir/intro.png" --size 1280x720 --min-colours 50 \
  --some 0.15,0.2,0.35,0.4,yellow,400 --some 0.5,0.68,0.82,0.8,yellow,2000
echo "script_click: ok"
