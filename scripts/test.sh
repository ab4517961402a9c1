#!/usr/bin/env bash
# Checks that the renderer's folders include one way, then builds and runs every test: a normal build with warnings as errors, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then whole renderer runs under ThreadSanitizer,
# then a short run of each fuzz target. RAVELIN_QUICK=1 runs only the first of these.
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

echo "== Layers"
python3 "$root/scripts/check_layers.py"
python3 "$root/scripts/check_cell_order.py"

echo "== Tests"
run_suite "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "${RAVELIN_QUICK:-0}" != "1" ]; then
  echo "== Tests under ASan + UBSan"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DRAVELIN_SANITIZE=ON

  # Only whole renderer runs start threads (the chunk pipeline and the PNG writer), so only the
  # tests of whole runs are built and run here.
  echo "== Renderer runs under ThreadSanitizer"
  tsan="$root/build/tsan"
  cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVELIN_TSAN=ON \
    -DRAVELIN_BUILD_INTERFACE=OFF >/dev/null
  # TSan wants its shadow memory at fixed addresses; a kernel that randomises addresses more widely
  # (vm.mmap_rnd_bits of 32) can put a library there, and the program dies with "unexpected memory
  # mapping". setarch -R turns the randomisation off for these commands alone: the build too, as it
  # runs each test program to list its tests.
  no_aslr=(setarch "$(uname -m)" -R)
  "${no_aslr[@]}" cmake --build "$tsan" -j "$jobs" --target driver_tests
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    "${no_aslr[@]}" ctest --test-dir "$tsan/tests/renderer/driver" --output-on-failure -j "$jobs"

  echo "== Fuzz targets"
  "$root/scripts/fuzz.sh" 30
fi
