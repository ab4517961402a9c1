#!/usr/bin/env bash
# Builds and runs every test: a normal build with warnings as errors, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzz target.
# RAVELIN_QUICK=1 runs only the first of the three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh"

run_suite() {
  local build=$1; shift
  cmake -S "$root" -B "$build" -DRAVELIN_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
}

echo "== Tests"
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${RAVELIN_QUICK:-0}" != "1" ]; then
  echo "== Tests under ASan + UBSan"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DRAVELIN_SANITIZE=ON
  echo "== Fuzz targets"
  "$root/scripts/fuzz.sh" 30
fi
