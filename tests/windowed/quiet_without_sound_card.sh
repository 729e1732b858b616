#!/usr/bin/env bash
# A windowed start on a machine without a sound card: OpenAL is pointed at an ALSA device that
# does not exist, the way a desktop without sound hardware looks. Nothing from ALSA or OpenAL
# reaches stderr; the game says once that it runs silent, and still draws.
# Usage: quiet_without_sound_card.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '[general]\ndrivers = alsa\n[alsa]\ndevice = kerbside-no-such-card\n' >"$dir/alsoft.conf"
env -u ALSOFT_LOGLEVEL ALSOFT_CONF="$dir/alsoft.conf" "$bin" --data-dir "$dir/d" --scene SplashScene --size 320x180 \
  --frames 10 --screenshot "$dir/menu.png" 2>"$dir/stderr"
python3 "$here/check_png.py" "$dir/menu.png" --size 320x180 --min-colours 50
if grep -E "ALSA|AL lib|ALSOFT|\(EE\)|\(WW\)" "$dir/stderr"; then
  echo "sound libraries talked on stderr without a sound card" >&2
  exit 1
fi
silent="$(grep -c "runs silent" "$dir/stderr" || true)"
if [ "$silent" != 1 ]; then
  echo "expected one line saying the game runs silent, got $silent:" >&2
  cat "$dir/stderr" >&2
  exit 1
fi
echo "quiet without a sound card: ok"
