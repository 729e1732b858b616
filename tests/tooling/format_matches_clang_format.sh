#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; names each file that is not.
# One clang-format over the whole list: a process per file made this the slowest check.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t listed < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t listed < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h')
fi
files=()
for f in "${listed[@]}"; do [ -f "$f" ] && files+=("$f"); done
# One complaint a file is enough to name it.
if report="$(clang-format --style=file --dry-run -Werror --ferror-limit=1 "${files[@]}" 2>&1)"; then
  echo "${#files[@]} files as .clang-format lays them out"
  exit 0
fi
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ ${#bad[@]} -eq 0 ]; then
  printf 'clang-format failed:\n%s\n' "$report" >&2
  exit 1
fi
printf 'not as .clang-format lays it out: %s\n' "${bad[@]}" >&2
exit 1
