#!/usr/bin/env bash
# The folder libraries cannot link round a loop: a small project of two folders made with the
# real cmake/Layers.cmake configures when the lower is declared first, and is refused, naming
# both, when a folder links one declared after it.
# Usage: folders_may_not_loop.sh SOURCE_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "folders_may_not_loop: $*" >&2; exit 1; }

mkdir -p "$dir/src/lower" "$dir/src/upper"
echo 'int lower() { return 1; }' >"$dir/src/lower/Lower.cpp"
echo 'int upper() { return 2; }' >"$dir/src/upper/Upper.cpp"
project() {  # the folders' declarations, in order
  cat >"$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe LANGUAGES CXX)
add_library(kerbside_warnings INTERFACE)
add_library(kerbside_relocatable INTERFACE)
include($source/cmake/Layers.cmake)
$1
EOF
}

project 'kerbside_folder_library(kerbside_lower lower)
kerbside_folder_library(kerbside_upper upper PRIVATE kerbside_lower)'
timeout 60 cmake -S "$dir" -B "$dir/sound" >"$dir/log" 2>&1 || fail "a sound order does not configure: $(cat "$dir/log")"

project 'kerbside_folder_library(kerbside_lower lower PRIVATE kerbside_upper)
kerbside_folder_library(kerbside_upper upper PRIVATE kerbside_lower)'
if timeout 60 cmake -S "$dir" -B "$dir/loop" >"$dir/log" 2>&1; then
  fail "two folders linking each other configured"
fi
tr -s '\n ' '  ' <"$dir/log" | grep -q "kerbside_lower links kerbside_upper, which is not declared before it" ||
  fail "the refusal does not name the link: $(cat "$dir/log")"
