#!/usr/bin/env bash
# scripts/install-deps on a system without apt names the Debian packages to install and lets the
# build go on, instead of dying on "apt-get: command not found"; the game's list leaves the test
# tools out.
# Usage: install_deps_without_apt.sh SOURCE_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# A PATH with the script's ordinary tools and neither apt-get nor dpkg-query.
mkdir "$dir/bin"
for tool in bash env id grep cat; do ln -s "$(command -v "$tool")" "$dir/bin/$tool"; done
run() { env PATH="$dir/bin" bash "$source/scripts/install-deps" "$@" 2>&1; }
set +e
game="$(run)"
game_rc=$?
all="$(run --test)"
all_rc=$?
set -e
[ "$game_rc" = 0 ] && [ "$all_rc" = 0 ] || { echo "exit codes $game_rc and $all_rc, wanted 0: $game $all" >&2; exit 1; }
for out in "$game" "$all"; do
  grep -q "no apt" <<<"$out" || { echo "does not say apt is missing: $out" >&2; exit 1; }
  grep -q "libsdl2-dev" <<<"$out" || { echo "does not name the packages: $out" >&2; exit 1; }
done
grep -q "libgtest-dev" <<<"$game" && { echo "the game's list asks for the test tools: $game" >&2; exit 1; }
grep -q "libgtest-dev" <<<"$all" || { echo "the test list lacks GoogleTest: $all" >&2; exit 1; }
echo "install-deps without apt: ok"
