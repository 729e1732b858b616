#!/usr/bin/env bash
# Sound out of a real window run: OpenAL's wave writer stands in for a sound card, so the menu's
# music must reach the file, loud enough and unclipped; a --mute run opens no device at all, and
# a hidden window stops the sound card.
# Usage: sound.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '[general]\ndrivers = wave\n[wave]\nfile = %s/out.wav\n' "$dir" >"$dir/alsoft.conf"
run() { ALSOFT_CONF="$dir/alsoft.conf" "$bin" --data-dir "$dir/d" --scene SplashScene --size 320x180 --frames 90 "$@" >/dev/null 2>&1; }

run --mute
if [ -e "$dir/out.wav" ]; then
  echo "a muted run opened the sound device" >&2
  exit 1
fi
run
python3 - "$dir/out.wav" <<'PY'
import math, struct, sys
data = open(sys.argv[1], "rb").read()
i, fmt, samples = 12, None, b""
while i + 8 <= len(data):
    kind, size = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
    if kind == b"fmt ":
        fmt = struct.unpack("<HHIIHH", data[i + 8:i + 24])
    if kind == b"data":
        samples = data[i + 8:]  # the writer may leave the size unset while it runs
        break
    i += 8 + size
channels, bits = fmt[1], fmt[5]
code = {32: "f", 16: "h"}[bits]
scale = 1.0 if bits == 32 else 32768.0
values = struct.unpack("<%d%s" % (len(samples) * 8 // bits, code), samples[: len(samples) // (bits // 8) * (bits // 8)])
left = [v / scale for v in values[::channels]]
rms = math.sqrt(sum(v * v for v in left) / max(1, len(left)))
peak = max((abs(v) for v in left), default=0.0)
problems = []
if len(left) < fmt[2] // 2:
    problems.append("less than half a second of sound")
if rms < 0.02:
    problems.append("too quiet: rms %.4f" % rms)
if peak >= 0.999:
    problems.append("clipped: peak %.3f" % peak)
for p in problems:
    print("sound: " + p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# While the window is hidden the sound card stops: three seconds away leave no sound behind.
rm -f "$dir/out.wav"
ALSOFT_CONF="$dir/alsoft.conf" "$bin" --data-dir "$dir/d" --scene SplashScene --size 320x180 >/dev/null 2>&1 &
pid=$!
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
win="$(xdotool search --sync --onlyvisible --name '^Kerbside$' | head -n 1)"
start=$(date +%s.%N)
sleep 1
xdotool windowunmap --sync "$win"
sleep 3
xdotool windowmap --sync "$win"
sleep 1
kill -TERM "$pid"
wait "$pid"
pid=""
python3 - "$dir/out.wav" "$start" "$(date +%s.%N)" <<'PY'
import os, struct, sys
path, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
data = open(path, "rb").read()
i, rate, heard = 12, None, 0.0
while i + 8 <= len(data):
    kind, size = data[i:i + 4], struct.unpack("<I", data[i + 4:i + 8])[0]
    if kind == b"fmt ":
        rate = struct.unpack("<I", data[i + 16:i + 20])[0]  # bytes a second
    if kind == b"data":
        heard = (len(data) - i - 8) / rate
        break
    i += 8 + size
wall = end - start
if heard > wall - 2.0:
    sys.exit("sound: %.1f s of sound in %.1f s with the window hidden for 3 s" % (heard, wall))
PY
echo "sound: ok"
