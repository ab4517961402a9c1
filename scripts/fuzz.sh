#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default 60).
#   scripts/fuzz.sh [seconds] [target ...]     every target when none is named
# Each target starts from its checked-in seeds (fuzz/corpus/<target>/, left unchanged) and its
# dictionary (fuzz/<target>.dict); what it finds on the way goes to build/fuzz/corpus/<target>/ and
# a crashing input to build/fuzz/findings/. FUZZ_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD:-"$root/build/fuzz"}
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DRAVELIN_FUZZ=ON -DRAVELIN_BUILD_TESTS=OFF -DRAVELIN_BUILD_INTERFACE=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] && targets+=("$(basename "$target")")
  done
fi

status=0
mkdir -p "$build/findings"
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  extra=()
  [ -f "$root/fuzz/$name.dict" ] && extra+=(-dict="$root/fuzz/$name.dict")
  echo "-- $name for ${seconds}s"
  # UBSan's reports are made fatal so that libFuzzer keeps the input that caused them.
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$build/fuzz/$name" -max_total_time="$seconds" \
      -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
      "${extra[@]}" "$corpus" "$root/fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
    status=1
    echo "!! $name found a fault; see $build/$name.log and $build/findings/"
  fi
  grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^Done" "$build/$name.log" || true
done
exit $status
