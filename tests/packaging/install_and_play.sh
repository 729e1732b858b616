#!/usr/bin/env bash
# The game as a player gets it: `cmake --install` into a scratch prefix, then, from another
# folder, the installed binary (games/, its data in share/games/kerbside) plays level 1 with the
# autopilot and draws a menu frame in a window; a fresh HOME gets its settings, cache, log and
# saves in the four XDG folders; KERBSIDE_DATA moves the data, a missing font is named with its
# package, the desktop entry and AppStream data validate, the binary passes hardening-check, and
# the .deb passes lintian with no error or warning, holds the same tree, depends on what the
# binary links and plays once installed into a scratch root. The binary names no folder of the
# machine it was built on.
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
installed=(games/kerbside share/games/kerbside/levels/level01.json share/games/kerbside/levels/parking_lot.json
           share/games/kerbside/config/kerbside.json share/applications/org.kerbside.Kerbside.desktop
           share/metainfo/org.kerbside.Kerbside.metainfo.xml share/man/man6/kerbside.6.gz
           share/doc/kerbside/copyright share/doc/kerbside/changelog.gz)
for f in "${installed[@]}"; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done
[ ! -e "$prefix/share/kerbside" ] || fail "the data went to share/kerbside, beside where the saves of a ~/.local install go"
for size in 16 32 48 64 128 256 512; do
  if [ "$size" -ge 64 ]; then points=(--expect 0.5,0.06,sky --expect 0.37,0.5,white --min-colours 20); else points=(); fi
  check_png "$prefix/share/icons/hicolor/${size}x${size}/apps/kerbside.png" --size "${size}x${size}" "${points[@]}"
done
desktop-file-validate "$prefix/share/applications/org.kerbside.Kerbside.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.kerbside.Kerbside.metainfo.xml" >/dev/null
metainfo="$prefix/share/metainfo/org.kerbside.Kerbside.metainfo.xml"
for want in '<url type="bugtracker">http' '<control>keyboard</control>' '<control>pointing</control>' \
            '<control>touch</control>' '<control>gamepad</control>' 'id="money-advertising">moderate<'; do
  grep -qF "$want" "$metainfo" || fail "the AppStream data lacks $want"
done
grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|.*/\([^/<]*\)</image>|\1|' | while read -r shot; do
  [ -f "$source/docs/screenshots/$shot" ] || fail "the AppStream data shows $shot, which docs/screenshots/ lacks"
done
[ "$(grep -c '<image>' "$metainfo")" -ge 3 ] || fail "the AppStream data lists fewer than 3 screenshots"
zcat "$prefix/share/man/man6/kerbside.6.gz" | grep -q "^\.TH KERBSIDE 6" || fail "the manual page is not a page"
# It lists every option --help does, the keys the game answers, its files and where to look next.
manual="$(zcat "$prefix/share/man/man6/kerbside.6.gz")"
for option in $("$prefix/games/kerbside" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- "${option//-/\\-}" <<<"$manual" || fail "the manual page does not list $option"
done
for key in C F3 F11 F12; do grep -qx "\.B $key" <<<"$manual" || fail "the manual page does not list the key $key"; done
for section in KEYS FILES ENVIRONMENT "SEE ALSO"; do
  grep -qx "\.SH $section" <<<"$manual" || fail "the manual page has no $section"
done
# Control-flow protection is left out: Debian 12's own start files lack it, so no binary linked
# there has it (/usr/bin/ls neither).
hardening() { hardening-check --nocfprotection "$1" >"$dir/hardening" || fail "hardening-check: $(cat "$dir/hardening")"; }
hardening "$prefix/games/kerbside"

# From a folder that is neither the tree nor the prefix.
mkdir -p "$dir/elsewhere"
cd "$dir/elsewhere"
play_level_1() {
  local out
  out="$(timeout 120 "$@" --headless --autopilot --level 1 --data-dir "$dir/save-$RANDOM" 2>/dev/null)" ||
    fail "$1 did not pass level 1: $out"
  grep -q "level 01: passed" <<<"$out" || fail "$1 printed: $out"
}
play_level_1 "$prefix/games/kerbside"
timeout 60 "$prefix/games/kerbside" --data-dir "$dir/menu" --scene SplashScene --size 640x360 --frames 30 \
  --screenshot "$dir/menu.png" 2>/dev/null
check_png "$dir/menu.png" --size 640x360 --min-colours 200

# A fresh HOME: a windowed start keeps each kind of file in its own XDG folder, and nowhere else.
home="$dir/home"
mkdir -p "$home"
HOME="$home" timeout 60 env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
  "$prefix/games/kerbside" --scene SplashScene --frames 30 --mute 2>"$dir/err" ||
  fail "the game did not start with a fresh HOME: $(tail -n 5 "$dir/err")"
for f in .local/share/kerbside/prefs.db .config/kerbside/settings.json .cache/kerbside/ui-art.bin \
         .local/state/kerbside/kerbside.log; do
  [ -s "$home/$f" ] || fail "a fresh HOME has no ~/$f: $(cd "$home" && find . -type f)"
done
# (Libraries keep their own caches there too: fontconfig's, Mesa's shaders.)
[ "$(cd "$home" && find . -path '*kerbside*' -type f | grep -v '/prefs\.db' | sort | tr '\n' ' ')" = \
  "./.cache/kerbside/ui-art.bin ./.config/kerbside/settings.json ./.local/state/kerbside/kerbside.log " ] ||
  fail "the game's files went elsewhere too: $(cd "$home" && find . -path '*kerbside*' -type f)"

# KERBSIDE_DATA: another copy of the data serves; a wrong one is an error that names it.
mv "$prefix/share/games/kerbside" "$dir/moved-data"
if timeout 30 "$prefix/games/kerbside" --headless --frames 1 --data-dir "$dir/x" 2>"$dir/err"; then
  fail "the game started without its data"
fi
grep -q "cannot find the game's data" "$dir/err" || fail "no clear message without the data: $(cat "$dir/err")"
KERBSIDE_DATA="$dir/moved-data" play_level_1 "$prefix/games/kerbside"
if KERBSIDE_DATA="$dir/nowhere" timeout 30 "$prefix/games/kerbside" --headless --frames 1 --data-dir "$dir/x" 2>"$dir/err"; then
  fail "a KERBSIDE_DATA that does not exist was ignored"
fi
grep -q "KERBSIDE_DATA names $dir/nowhere" "$dir/err" || fail "unclear message: $(cat "$dir/err")"
mv "$dir/moved-data" "$prefix/share/games/kerbside"

# Without the font the game still runs and says which package brings it.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s/no-fonts</dir><cachedir>%s/fc-cache</cachedir></fontconfig>\n' \
  "$dir" "$dir" >"$dir/fonts.conf"
FONTCONFIG_FILE="$dir/fonts.conf" timeout 60 "$prefix/games/kerbside" --headless --scene SplashScene --frames 2 \
  --data-dir "$dir/nofont" --screenshot "$dir/nofont.png" 2>"$dir/err" || fail "the game stopped without its font"
grep -q "DejaVu Sans Bold is not installed (Debian package fonts-dejavu-core)" "$dir/err" ||
  fail "the missing font was not named: $(cat "$dir/err")"

# The package: the same tree under /usr, the linked libraries' packages as dependencies, and
# nothing lintian would flag.
timeout 240 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/package" >"$dir/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$dir/cpack.log")"
deb="$(find "$dir/package" -maxdepth 1 -name 'kerbside_*.deb' | head -n 1)"
[ -n "$deb" ] || fail "cpack made no .deb"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' >"$dir/contents"
for f in "${installed[@]}" share/icons/hicolor/256x256/apps/kerbside.png; do
  grep -qx "usr/$f" "$dir/contents" || fail "the package has no /usr/$f"
done
lintian --fail-on error,warning "$deb" >"$dir/lintian" 2>&1 || fail "lintian: $(grep -v '^running with root' "$dir/lintian")"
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
play_level_1 "$root/usr/games/kerbside"
hardening "$root/usr/games/kerbside"
echo "install and play: ok"
