#!/usr/bin/env bash
# "auto" on a software renderer starts where the cores the game may use point to: lowest on two,
# low on more, as a game started under taskset sees them. Off-screen, so no X server is needed.
# Usage: auto_start_by_cores.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
starts_at() {  # CPU-LIST: the tier the log names
  taskset -c "$1" env -u DISPLAY "$bin" --headless --mute --data-dir "$dir/d" --graphics auto --scene CarLineup \
    --frames 2 --size 320x180 --screenshot "$dir/shot.png" 2>&1 | sed -n 's/.*graphics: auto, starting at \([a-z]*\).*/\1/p'
}
cpus="$(nproc --all)"
[ "$(starts_at 0)" = "lowest" ]
if [ "$cpus" -ge 2 ]; then [ "$(starts_at 0,1)" = "lowest" ]; fi
if [ "$cpus" -ge 3 ]; then [ "$(starts_at 0-2)" = "low" ]; fi
