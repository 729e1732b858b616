#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; names each file that is not.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h')
fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --style=file "$f" | cmp -s - "$f" || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not as .clang-format lays it out: %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} files as .clang-format lays them out"
