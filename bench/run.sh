#!/usr/bin/env bash
# Prints the renderer's speed (chunks per second) and peak memory on a large generated world and on
# the largest real world beside the repository. Usage: bench/run.sh [chunks per side] [styles...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
side=${1:-150}
shift || true
styles=("$@")
[ ${#styles[@]} -gt 0 ] || styles=(normal)
build="$root/build/release"
work="$root/build/bench"
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh"
command -v /usr/bin/time >/dev/null || { apt-get install -y -qq time >/dev/null; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target ravelin_g_renderer make_example_world textures >/dev/null

mkdir -p "$work"
large="$work/Large$side"
[ -d "$large" ] || "$build/bin/make_example_world" "$large" --chunks "$side" >/dev/null

measure() { # name, chunk count, world folder, words...
  local name=$1 count=$2 world=$3; shift 3
  local log="$work/time.txt"
  (cd "$work" && /usr/bin/time -v "$build/bin/ravelin_g_renderer" custom "$world" "$@" output "$work/out.png" \
     >/dev/null 2>"$log")
  local wall rss
  wall=$(grep "Elapsed (wall clock)" "$log" | awk '{print $NF}' | awk -F: '{ if (NF == 3) print $1*3600+$2*60+$3; else print $1*60+$2 }')
  rss=$(grep "Maximum resident set size" "$log" | awk '{print $NF}')
  awk -v n="$name" -v c="$count" -v w="$wall" -v r="$rss" -v s="$*" \
    'BEGIN { printf "%-28s %-22s %7d chunks %8.2f s %9.0f chunks/s %8.1f MiB peak\n", n, s, c, w, (w > 0 ? c / w : 0), r / 1024 }'
}

echo "world                        words                   chunks      wall        speed       memory"
for style in "${styles[@]}"; do
  measure "generated ${side}x${side}" $((side * side)) "$large" "$style"
  measure "generated ${side}x${side}" $((side * side)) "$large" "$style" lowramwrite
  shared="$root/../shared/worlds/mcregion-betacraft-b1.3"
  [ -d "$shared" ] && measure "mcregion-betacraft-b1.3" 2136 "$shared" "$style"
  shared="$root/../shared/worlds/alpha-betacraft-b1.2"
  [ -d "$shared" ] && measure "alpha-betacraft-b1.2" 2136 "$shared" "$style"
done
