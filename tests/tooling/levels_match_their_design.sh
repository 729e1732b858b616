#!/usr/bin/env bash
# The shipped levels are what scripts/design-levels.py writes: --check passes on the tree, and on
# a copy it fails, naming the file, for each way the folder can drift from the script.
# Usage: levels_match_their_design.sh SOURCE_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
design="$source/scripts/design-levels.py"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

python3 "$design" --check

# case name | how the copy is spoilt | the line --check must print
while IFS='|' read -r name spoil expected; do
  rm -rf "$dir/levels"
  cp -r "$source/data/levels" "$dir/levels"
  (cd "$dir/levels" && eval "$spoil")
  if python3 "$design" --check --levels "$dir/levels" 2>"$dir/err"; then
    echo "$name: --check passed" >&2
    exit 1
  fi
  grep -qF "$dir/levels/$expected" "$dir/err" || { echo "$name: expected '$expected' in:" >&2; cat "$dir/err" >&2; exit 1; }
done <<'CASES'
hand edit|sed -i 's/"LevelTime": 2.0/"LevelTime": 2.1/' level01.json|level01.json: differs
stray file|echo '{}' >level31.json|level31.json: not written by this script
missing file|rm city.json|city.json: missing
CASES
echo "levels match their design: ok"
