#!/usr/bin/env bash
# The game configures without GoogleTest and Google Benchmark, whether asked to leave the tests
# out (-DBUILD_TESTING=OFF) or not (then it says why they are off), and leaves no test or
# benchmark target behind; a plain `cmake -B` with no build type builds optimised, hardened, and
# with a packager's dpkg-buildflags from the environment. Configure only: the game's build is the
# one make test already made.
# Usage: configure_without_test_tools.sh SOURCE_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "configure_without_test_tools: $*" >&2; exit 1; }
without=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
for asked in off default; do
  build="$dir/$asked"
  flags=("${without[@]}")
  [ "$asked" = off ] && flags+=(-DBUILD_TESTING=OFF)
  timeout 120 env CPPFLAGS="-DKERBSIDE_FROM_CPPFLAGS" CXXFLAGS="-DKERBSIDE_FROM_CXXFLAGS" \
    LDFLAGS="-Wl,--as-needed" cmake -S "$source" -B "$build" "${flags[@]}" >"$dir/log" 2>&1 ||
    fail "the game does not configure without the test tools ($asked): $(cat "$dir/log")"
  if [ "$asked" = default ]; then
    grep -q "GoogleTest or Google Benchmark is not installed: building the game without" "$dir/log" ||
      fail "no word on why the tests are off: $(cat "$dir/log")"
    grep -qx "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo" "$build/CMakeCache.txt" ||
      fail "a plain configure is not an optimised build: $(grep CMAKE_BUILD_TYPE "$build/CMakeCache.txt")"
    compile="$(cat "$build/CMakeFiles/kerbside.dir/flags.make")"
    link="$(cat "$build/CMakeFiles/kerbside.dir/link.txt")"
    for want in -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2 -DKERBSIDE_FROM_CPPFLAGS -DKERBSIDE_FROM_CXXFLAGS; do
      grep -q -- "$want" <<<"$compile" || fail "the game is compiled without $want: $compile"
    done
    for want in -z,relro -z,now -Wl,--as-needed; do
      grep -q -- "$want" <<<"$link" || fail "the game is linked without $want: $link"
    done
  fi
  targets="$(cmake --build "$build" --target help)"
  grep -q "kerbside$" <<<"$targets" || fail "no game target ($asked): $targets"
  if grep -E "unit_tests|e2e_tests|_bench" <<<"$targets"; then
    fail "test targets were made without the test tools ($asked)"
  fi
done
echo "configure without test tools: ok"
