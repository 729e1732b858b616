#!/usr/bin/env bash
# House ads in a real window under Xvfb: the banner from the start, the garage's rewarded video
# with its countdown and skip button, and a level's interstitial on the first pause.
# Usage: ads_screens.sh KERBSIDE_BINARY [SCREENSHOT_DIR]. Given a folder (docs/screenshots/),
# it also watches the video to its reward and keeps the screenshots there; CI skips the video
# after a second to stay short.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${2:-$work/shots}"
mkdir -p "$out"

if [ -n "${2:-}" ]; then
  finish="wait seconds 4.5
expect active closeVideo
screenshot $out/ads-rewarded-video-earned.png
click closeVideo
wait seconds 1
expect pref turnOffVideoButtonMustank 1"
else
  finish="click skipVideo
wait frames 3"
fi

cat > "$work/ads.txt" <<SCRIPT
wait seconds 1
expect active HouseAdBannerStrip
screenshot $out/ads-banner.png
click ClickRightArrow
wait frames 2
click ClickVideoAdsMustank
wait seconds 1
expect active skipVideo
screenshot $out/ads-rewarded-video.png
$finish
scene parking_lot_level02
wait seconds 1
click onPause
wait frames 3
expect active closeInterstitial
screenshot $out/ads-interstitial.png
click closeInterstitial
wait frames 3
SCRIPT

"$game" --data-dir "$work/data" --scene Garage --script "$work/ads.txt" --mute

check() { python3 "$here/check_png.py" "$@" --size 1280x720; }
# The banner's "Ad" badge and dark strip along the bottom edge.
check "$out/ads-banner.png" --expect 0.03,0.955,yellow --expect 0.5,0.99,dark
# A second into the video: the progress bar a fifth along, the rest of it dark.
check "$out/ads-rewarded-video.png" --expect 0.14,0.764,green --expect 0.8,0.764,dark --expect 0.02,0.5,dark
if [ -n "${2:-}" ]; then check "$out/ads-rewarded-video-earned.png" --expect 0.8,0.764,green; fi
# The card's stars over a darkened level.
check "$out/ads-interstitial.png" --expect 0.5,0.222,yellow --expect 0.05,0.5,dark
echo "ads screens: ok"
