#!/usr/bin/env bash
# Where a real game process puts the player's files: the XDG folders under a fresh HOME (the
# log opening with the version and the folders), relative XDG values ignored, an older
# version's settings.json moved over, --data-dir keeping everything in one folder, and with no
# home at all a game that says so, plays, and leaves no file behind.
# Usage: user_folders.sh KERBSIDE_BINARY
set -euo pipefail
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "user_folders: $*" >&2; exit 1; }
# Level 1 by the autopilot: play VAR=VALUE... [-- OPTION...]
play() {
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  timeout 120 env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME "${vars[@]}" \
    "$bin" --headless --autopilot --level 1 "$@" >"$dir/out" 2>"$dir/err" || fail "level 1 failed: $(tail -n 5 "$dir/err")"
}

# A fresh HOME, and relative XDG values that must not be used.
home="$dir/home"
mkdir -p "$home/.local/share/kerbside" "$dir/cwd"
echo '{"windowWidth": 800, "windowHeight": 600}' >"$home/.local/share/kerbside/settings.json"
(cd "$dir/cwd" && play HOME="$home" XDG_DATA_HOME=rel XDG_STATE_HOME=./state)
[ -z "$(ls -A "$dir/cwd")" ] || fail "relative XDG values were used: $(ls -A "$dir/cwd")"
[ -s "$home/.local/share/kerbside/prefs.db" ] || fail "no save in ~/.local/share/kerbside"
[ -f "$home/.config/kerbside/settings.json" ] || fail "settings.json was not moved to ~/.config/kerbside"
[ ! -e "$home/.local/share/kerbside/settings.json" ] || fail "the old settings.json is still in the data folder"
grep -q '"windowWidth": 800' "$home/.config/kerbside/settings.json" || fail "the moved settings changed"
log="$home/.local/state/kerbside/kerbside.log"
[ -f "$log" ] || fail "no log in ~/.local/state/kerbside"
head -n 1 "$log" | grep -qE "^info: Kerbside [0-9.]+ started [0-9-]+ [0-9:]+ UTC; saves in $home/.local/share/kerbside, settings in $home/.config/kerbside, cache in $home/.cache/kerbside, log in $home/.local/state/kerbside$" ||
  fail "the log does not open with the version and folders: $(head -n 1 "$log")"
(cd "$dir/cwd" && play HOME="$home")
[ "$(grep -c '^info: Kerbside .* started ' "$log")" = 2 ] || fail "the second run did not open its part of the log"

# --data-dir: everything in that folder, nothing under HOME.
mkdir -p "$dir/home2"
play HOME="$dir/home2" -- --data-dir "$dir/one"
# (Libraries may keep their own files there: PulseAudio's, fontconfig's.)
[ -z "$(find "$dir/home2" -path '*kerbside*')" ] || fail "--data-dir still wrote under HOME: $(find "$dir/home2")"
for f in prefs.db kerbside.log; do [ -f "$dir/one/$f" ] || fail "--data-dir has no $f"; done

# No home and no absolute XDG value: said, played, nothing written.
mkdir -p "$dir/nowhere"
(cd "$dir/nowhere" && timeout 120 env -i PATH="$PATH" XDG_DATA_HOME=relative "$bin" --headless --autopilot --level 1 \
  >"$dir/out" 2>"$dir/err") || fail "the game did not play without a home: $(tail -n 5 "$dir/err")"
grep -q "level 01: passed" "$dir/out" || fail "without a home: $(cat "$dir/out")"
grep -q "no home folder (HOME is unset or not absolute)" "$dir/err" || fail "the missing home was not said: $(cat "$dir/err")"
grep -q "progress, settings, the UI art cache, the log file not kept this run" "$dir/err" ||
  fail "the player is not told what is lost: $(grep -i home "$dir/err")"
[ -z "$(ls -A "$dir/nowhere")" ] || fail "files were scattered in the working folder: $(ls -A "$dir/nowhere")"
echo "user folders: ok"
