#!/bin/bash
# Runs a level's key script with a person's timing, on a fresh data directory:
#   run_key_script.sh KERBSIDE LEVEL SCRIPT SEED
# The keys move by up to a quarter of a second either way (--jitter 0.25, --seed SEED).
set -u
binary=$1 level=$2 script=$3 seed=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --level "$level" --script "$script" --jitter 0.25 --seed "$seed" --data-dir "$data" 2>&1 |
  grep -v '^info'
exit "${PIPESTATUS[0]}"
