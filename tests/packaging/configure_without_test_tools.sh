#!/usr/bin/env bash
# -DBUILD_TESTING=OFF configures the game as if GoogleTest and Google Benchmark were not
# installed, and leaves no test or benchmark target behind. Configure only: the game's build is
# the one make test already made. Usage: configure_without_test_tools.sh SOURCE_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
if ! timeout 120 cmake -S "$source" -B "$dir/build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$dir/log" 2>&1; then
  cat "$dir/log" >&2
  echo "the game does not configure without the test tools" >&2
  exit 1
fi
targets="$(cmake --build "$dir/build" --target help)"
grep -q "kerbside$" <<<"$targets" || { echo "no game target: $targets" >&2; exit 1; }
if grep -E "unit_tests|e2e_tests|_bench" <<<"$targets"; then
  echo "test targets were made with BUILD_TESTING=OFF" >&2
  exit 1
fi
echo "configure without test tools: ok"
