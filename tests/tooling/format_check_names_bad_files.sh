#!/usr/bin/env bash
# The format check on a small tree outside git: it fails naming each badly laid-out file (and
# no well laid-out one), and passes once they are fixed. Usage: format_check_names_bad_files.sh SOURCE_DIR
set -euo pipefail
check="$1/tests/tooling/format_matches_clang_format.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "format check: $*" >&2; exit 1; }
cp "$1/.clang-format" "$dir/"
mkdir -p "$dir"/{src/deep,tests,bench,tools,fuzz}
printf 'int good = 1;\n' >"$dir/src/good.cpp"
printf 'int  spaced = 1;\n' >"$dir/src/deep/spaced.cpp"
printf 'void f(){int x;\n\n\n\nint y;}\n' >"$dir/tests/cramped.h"
printf 'int fine();\n' >"$dir/bench/fine.h"

if bash "$check" "$dir" >"$dir/out" 2>"$dir/err"; then fail "passed with two badly laid-out files"; fi
for name in src/deep/spaced.cpp tests/cramped.h; do
  grep -qF "$name" "$dir/err" || fail "does not name $name: $(cat "$dir/err")"
done
if grep -qE "good.cpp|fine.h" "$dir/err"; then fail "names a good file: $(cat "$dir/err")"; fi

clang-format -i --style=file "$dir/src/deep/spaced.cpp" "$dir/tests/cramped.h"
bash "$check" "$dir" >"$dir/out" 2>"$dir/err" || fail "fails on a fixed tree: $(cat "$dir/err")"
grep -q "^4 files as .clang-format lays them out" "$dir/out" || fail "counted $(cat "$dir/out")"
echo "format check: ok"
