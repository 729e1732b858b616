#!/usr/bin/env bash
# The game as a player gets it: `cmake --install` into a scratch prefix, then, from another
# folder, the installed binary plays level 1 with the autopilot and draws a menu frame in a
# window; KERBSIDE_DATA moves the data, a missing font is named with its package, the desktop
# entry and AppStream data validate, and the .deb holds the same tree, depends on what the
# binary links and plays once unpacked. The binary names no folder of the machine it was built on.
# Usage: install_and_play.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"; fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "install_and_play: $*" >&2; exit 1; }
check_png() { python3 "$source/tests/windowed/check_png.py" "$@"; }

if strings -a "$build/kerbside" | grep -F "$source" | head -n 3 | grep .; then
  fail "the binary holds the source folder $source"
fi

prefix="$dir/prefix"
timeout 120 cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/kerbside share/kerbside/levels/level01.json share/kerbside/levels/parking_lot.json \
         share/kerbside/config/kerbside.json share/applications/org.kerbside.Kerbside.desktop \
         share/metainfo/org.kerbside.Kerbside.metainfo.xml share/man/man6/kerbside.6.gz; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done
for size in 64 128 256; do
  check_png "$prefix/share/icons/hicolor/${size}x${size}/apps/kerbside.png" --size "${size}x${size}" \
    --expect 0.5,0.06,sky --expect 0.37,0.5,white --min-colours 20
done
desktop-file-validate "$prefix/share/applications/org.kerbside.Kerbside.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kerbside.Kerbside.metainfo.xml" >/dev/null
zcat "$prefix/share/man/man6/kerbside.6.gz" | grep -q "^\.TH KERBSIDE 6" || fail "the manual page is not a page"

# From a folder that is neither the tree nor the prefix.
mkdir -p "$dir/elsewhere"
cd "$dir/elsewhere"
play_level_1() {
  local out
  out="$(timeout 120 "$@" --headless --autopilot --level 1 --data-dir "$dir/save-$RANDOM" 2>/dev/null)" ||
    fail "$1 did not pass level 1: $out"
  grep -q "level 01: passed" <<<"$out" || fail "$1 printed: $out"
}
play_level_1 "$prefix/bin/kerbside"
timeout 60 "$prefix/bin/kerbside" --data-dir "$dir/menu" --scene SplashScene --size 640x360 --frames 30 \
  --screenshot "$dir/menu.png" 2>/dev/null
check_png "$dir/menu.png" --size 640x360 --min-colours 200

# KERBSIDE_DATA: another copy of the data serves; a wrong one is an error that names it.
mv "$prefix/share/kerbside" "$dir/moved-data"
if timeout 30 "$prefix/bin/kerbside" --headless --frames 1 --data-dir "$dir/x" 2>"$dir/err"; then
  fail "the game started without its data"
fi
grep -q "cannot find the game's data" "$dir/err" || fail "no clear message without the data: $(cat "$dir/err")"
KERBSIDE_DATA="$dir/moved-data" play_level_1 "$prefix/bin/kerbside"
if KERBSIDE_DATA="$dir/nowhere" timeout 30 "$prefix/bin/kerbside" --headless --frames 1 --data-dir "$dir/x" 2>"$dir/err"; then
  fail "a KERBSIDE_DATA that does not exist was ignored"
fi
grep -q "KERBSIDE_DATA names $dir/nowhere" "$dir/err" || fail "unclear message: $(cat "$dir/err")"
mv "$dir/moved-data" "$prefix/share/kerbside"

# Without the font the game still runs and says which package brings it.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s/no-fonts</dir><cachedir>%s/fc-cache</cachedir></fontconfig>\n' \
  "$dir" "$dir" >"$dir/fonts.conf"
FONTCONFIG_FILE="$dir/fonts.conf" timeout 60 "$prefix/bin/kerbside" --headless --scene SplashScene --frames 2 \
  --data-dir "$dir/nofont" --screenshot "$dir/nofont.png" 2>"$dir/err" || fail "the game stopped without its font"
grep -q "DejaVu Sans Bold is not installed (Debian package fonts-dejavu-core)" "$dir/err" ||
  fail "the missing font was not named: $(cat "$dir/err")"

# The package: the same tree under /usr, the linked libraries' packages as dependencies.
timeout 240 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/package" >"$dir/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$dir/cpack.log")"
deb="$(find "$dir/package" -maxdepth 1 -name 'kerbside_*.deb' | head -n 1)"
[ -n "$deb" ] || fail "cpack made no .deb"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$dir/contents"
for f in bin/kerbside share/kerbside/levels/level01.json share/kerbside/config/kerbside.json \
         share/applications/org.kerbside.Kerbside.desktop share/metainfo/org.kerbside.Kerbside.metainfo.xml \
         share/icons/hicolor/256x256/apps/kerbside.png share/man/man6/kerbside.6.gz; do
  grep -qx "usr/$f" "$dir/contents" || fail "the package has no /usr/$f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libsdl2 libopenal1 libsqlite3 libepoxy0 libfontconfig1 libbullet fonts-dejavu-core; do
  grep -q "$p" <<<"$depends" || fail "the package does not depend on $p: $depends"
done
root="$dir/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
# A scratch root has none of the dependencies installed; the list above is what they are.
timeout 60 dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$dir/dpkg.log" 2>&1 ||
  fail "dpkg -i failed: $(cat "$dir/dpkg.log")"
dpkg --root="$root" -s kerbside | grep -q "Status: install ok installed" || fail "dpkg did not install the package"
play_level_1 "$root/usr/bin/kerbside"
echo "install and play: ok"
