#!/usr/bin/env bash
# Prints the renderer's speed and peak memory on a large generated world and on the real worlds beside
# the repository, next to the decode-only pass (read + inflate + scan of every chunk, nothing drawn),
# and the same map written as tiles (`tiles`) beside the single image.
# Usage: bench/run.sh [chunks per side, default 128] [styles..., default: normal isometric]
#        bench/run.sh far [styles..., default: all]: worlds of two chunks 1,000 to 1,000,000 chunks
#        apart, as tiles in each direction (time, peak memory, tiles), and the single image's refusal.
#        bench/run.sh lines [styles..., default: all]: sparse layouts as tiles (a row of 1,000, 3,000
#        and 10,000 chunks along x, 16,384 isolated chunks, 8 spokes of 24,000 chunks) beside dense
#        worlds of 128 x 128 and 256 x 256 chunks: time, peak memory and time per chunk. Each run
#        is stopped after TIME_LIMIT_S seconds (default 600) and refused memory past MEMORY_LIMIT_KIB
#        of address space (default 8 GiB): its row then says failed.
# After the per-world rows, a table of threads 1, 2, 4, 8 and the machine's count (those it has):
# wall and CPU time of the single image and of tiles, per style.
# RUNS=3 bench/run.sh takes the median of three runs for every figure (default 1).
# BASELINE=/path/to/ravelin_g_renderer adds, under each single-image row, the same run of that other
# build: its figures, and whether its map has the same pixels (its compressed bytes may differ).
set -euo pipefail
export LC_ALL=C # decimal points in printf and awk
root=$(cd "$(dirname "$0")/.." && pwd)
far=0
lines=0
if [ "${1:-}" = far ]; then far=1; set -- 1 "${@:2}"; fi
if [ "${1:-}" = lines ]; then lines=1; set -- 128 "${@:2}"; fi
side=${1:-128}
shift || true
styles=("$@")
if [ ${#styles[@]} -eq 0 ]; then
  if [ "$far" = 1 ] || [ "$lines" = 1 ]; then styles=(normal heightmapcolor slice oblique obliqueangled isometric)
  else styles=(normal isometric); fi
fi
runs=${RUNS:-1}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive number" >&2; exit 2; }
[[ "$side" =~ ^[1-9][0-9]*$ ]] || { echo "chunks per side must be a positive number" >&2; exit 2; }

build="$root/build/bench-release"
work="$root/build/bench"
bin="$build/bin"
cores=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh"
if [ ! -x /usr/bin/time ]; then # peak memory comes from GNU time
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends time >/dev/null
fi

mkdir -p "$work"
echo "Building the release renderer in $build ..." >&2
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_BUILD_TESTS=OFF \
         -DRAVELIN_BUILD_INTERFACE=OFF -DRAVELIN_WERROR=OFF &&
       cmake --build "$build" -j "$cores" --target ravelin_g_renderer make_example_world bench_decode_only bench_pixel_digest textures
     } >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  exit 1
fi

# Generated into a side folder and renamed, so an interrupted run leaves no half world in the cache.
generate() { # folder, make_example_world's options...
  local folder=$1; shift
  [ -d "$folder" ] && return
  echo "Generating $(basename "$folder") ..." >&2
  rm -rf "$folder.partial"
  "$bin/make_example_world" "$folder.partial" "$@" >/dev/null
  mv "$folder.partial" "$folder"
}
large="$work/Large$side"
[ "$far" = 1 ] || generate "$large" --chunks "$side"

# Every run starts in an empty scratch folder: the status, statistics and image files land there.
scratch="$work/run"
fresh_scratch() { rm -rf "$scratch" && mkdir -p "$scratch"; }

median() { # lines "seconds rest...": the line of the median seconds
  sort -g | sed -n "$(((runs + 1) / 2))p"
}

field() { # key, line of "key value" pairs: the value
  awk -v k="$1" '{ for (i = 1; i < NF; i += 2) if ($i == k) { print $(i + 1); exit } }' <<<"$2"
}

decode_once() { # world, threads: "seconds chunks failures"
  fresh_scratch
  local line
  line=$(cd "$scratch" && "$bin/bench_decode_only" "$1" "$2") || return 1
  echo "$(field seconds "$line") $(field chunks "$line") $(field failures "$line")"
}

render_once() { # file the run must write (relative to the run's folder), world, words...:
               # "seconds peak-KiB cpu-seconds bytes pixels", or "fail" when that file was not written.
               # bytes: the PNG files written; pixels: the digest of the single image's pixels.
               # RENDERER names the program (the build's own by default).
  local made=$1 world=$2; shift 2
  fresh_scratch
  local start end
  start=$(date +%s%N)
  (cd "$scratch" && { [ -z "${MEMORY_LIMIT_KIB:-}" ] || ulimit -v "$MEMORY_LIMIT_KIB"; } &&
     /usr/bin/time -f "%M %U %S" -o "$work/rss.txt" ${TIME_LIMIT_S:+timeout "$TIME_LIMIT_S"} \
     "${RENDERER:-$bin/ravelin_g_renderer}" custom "$world" "$@" >/dev/null 2>&1) || true
  end=$(date +%s%N)
  if [ ! -s "$scratch/$made" ]; then echo fail; return; fi
  local bytes pixels=-
  bytes=$(find "$scratch" -name '*.png' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  if [[ "$made" == *.png ]]; then
    pixels=$("$bin/bench_pixel_digest" "$scratch/$made" | cut -d' ' -f1)
    [ -n "$pixels" ] || { echo "no pixel digest of $made" >&2; exit 1; }
  fi
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')" \
    "$(tail -n 1 "$work/rss.txt" | awk '{ printf "%s %.2f", $1, $2 + $3 }')" "$bytes" "$pixels"
}

repeat() { # command...: the median line of RUNS runs
  local k
  for ((k = 0; k < runs; ++k)); do "$@"; done | median
}

row_format="%-30s %-19s %7s %7s %8s %8s %9s %8s %8s %10s\n"
row() { printf "$row_format" "$@"; }

measure_world() { # label, folder
  local label=$1 world=$2
  decode_once "$world" 1 >/dev/null || { row "$label" "no chunks" "" "" "" "" "" ""; return; } # warms the page cache
  local one many chunks failures
  one=$(repeat decode_once "$world" 1)
  many=$(repeat decode_once "$world" "$cores")
  read -r _ chunks failures <<<"$one"
  [ "$failures" = 0 ] || label="$label ($failures failed)"
  rate() { awk -v c="$chunks" -v s="$1" 'BEGIN { printf "%.0f", (s > 0 ? c / s : 0) }'; }
  local d1=${one%% *} dn=${many%% *}
  row "$label" decode-only 1 "$chunks" "$(printf %.3f "$d1")" - "$(rate "$d1")" - - -
  label=""
  row "" decode-only "$cores" "$chunks" "$(printf %.3f "$dn")" - "$(rate "$dn")" - - -
  local style threads result wall pixels base words
  # A row of a render's figures: pass, threads, render_once's result, last column (a word, or
  # "ratio" for the wall time over $base); "fail" gives a row that says so. Sets wall and pixels.
  result_row() {
    local pass=$1 count=$2 figures=$3 last=$4 kib cpu bytes
    if [ "$figures" = fail ]; then
      row "" "$pass" "$count" "$chunks" failed "" "" "" "" ""
      return 1
    fi
    read -r wall kib cpu bytes pixels <<<"$figures"
    [ "$last" = ratio ] &&
      last=$(awk -v w="$wall" -v d="$base" 'BEGIN { if (d > 0) printf "%.1fx", w / d; else print "-" }')
    row "" "$pass" "$count" "$chunks" "$(printf %.2f "$wall")" "$cpu" "$(rate "$wall")" \
      "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" \
      "$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')" "$last"
  }
  for style in "${styles[@]}"; do
    for threads in 1 default; do
      if [ "$threads" = 1 ]; then words=(threads 1); base=$d1; else words=(); base=$dn; fi
      result_row "$style" "$threads" "$(repeat render_once out.png "$world" "$style" "${words[@]}" output out.png)" \
        ratio || continue
      if [ -n "${BASELINE:-}" ]; then
        local own=$pixels own_wall=$wall
        result=$(RENDERER="$BASELINE" repeat render_once out.png "$world" "$style" "${words[@]}" output out.png)
        local same=DIFF-px
        [ "$result" != fail ] && [ "$(echo "$result" | awk '{ print $5 }')" = "$own" ] && same=same-px
        result_row "  baseline" "$threads" "$result" "$same" || true
        wall=$own_wall # the tiles row compares with this build's single image
      fi
    done
    # The tile pyramid of the same words; its last column is its time over the single image's.
    local single=$wall
    result=$(repeat render_once tiles/index.html "$world" "$style" tiles tiles)
    result_row "$style tiles" default "$result" \
      "$([ "$result" = fail ] || awk -v w="$(echo "$result" | awk '{ print $1 }')" -v d="$single" \
          'BEGIN { if (d > 0) printf "%.2fx img", w / d; else print "-" }')" || continue
  done
}

measure_far() { # worlds of two chunks far apart: every style and direction as tiles, and the refusal
  local format="%-10s %-15s %-8s %7s %8s %7s %s\n" distance style direction figures
  echo "Two chunks, (0, 0) and (D, 0); median of $runs run(s). 'tiles': files of the map; 'image': the single image's run."
  printf "$format" "D chunks" style direction "wall s" "peak MiB" tiles image
  for distance in 1000 3000 10000 100000 1000000; do
    local world="$work/Far$distance"
    generate "$world" --far "$distance"
    for style in "${styles[@]}"; do
      local words=("$style")
      [ "$style" = slice ] && words=(slice 64)
      for direction in south east north west mirror; do
        local turn=()
        case $direction in south) ;; mirror) turn=(mirror) ;; *) turn=("$direction") ;; esac
        figures=$(repeat render_once tiles/index.html "$world" "${words[@]}" "${turn[@]}" tiles tiles)
        local count
        count=$(find "$scratch/tiles" -name '*.png' | wc -l)
        # The single image (facing south only: it does not depend on the direction): drawn when it
        # fits, else refused at once; one run, its wall time and word.
        local start end said="-"
        if [ "$direction" = south ]; then
          fresh_scratch
          start=$(date +%s%N)
          (cd "$scratch" && timeout 60 "$bin/ravelin_g_renderer" custom "$world" "${words[@]}" \
            output out.png name out >/dev/null 2>&1) || true
          end=$(date +%s%N)
          said="drawn"
          [ -s "$scratch/out.png" ] || said="refused"
          said="$said in $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f s", (b - a) / 1e9 }')"
        fi
        if [ "$figures" = fail ]; then
          printf "$format" "$distance" "$style" "$direction" failed "" "" "$said"
        else
          local wall kib
          read -r wall kib _ <<<"$figures"
          printf "$format" "$distance" "$style" "$direction" "$(printf %.2f "$wall")" \
            "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$count" "$said"
        fi
      done
    done
  done
}

measure_lines() { # sparse layouts as tiles, beside dense worlds: time, peak and time per chunk
  export TIME_LIMIT_S=${TIME_LIMIT_S:-600} MEMORY_LIMIT_KIB=${MEMORY_LIMIT_KIB:-8388608}
  local format="%-16s %-15s %7s %8s %8s %9s %10s %8s\n" layout style figures
  generate "$work/Large256" --chunks 256
  generate "$work/Row1000" --layout row 1000
  generate "$work/Row3000" --layout row 3000
  generate "$work/Row10000" --layout row 10000
  generate "$work/Isolated16384" --layout isolated 16384
  generate "$work/Spokes24000" --layout spokes 24000
  echo "$cores threads (default); median of $runs run(s). Every map as tiles; 'ms/chunk': wall time per chunk;"
  echo "'x dense': that over the dense 128 x 128 world's of the same style. 'cpu s': user + system seconds."
  printf "$format" layout style chunks "wall s" "cpu s" "peak MiB" "ms/chunk" "x dense"
  for style in "${styles[@]}"; do
    local words=("$style") dense=""
    [ "$style" = slice ] && words=(slice 64)
    for layout in Large128:16384 Large256:65536 Row1000:1000 Row3000:3000 Row10000:10000 \
                  Isolated16384:16384 Spokes24000:192001; do
      local name=${layout%%:*} chunks=${layout##*:}
      figures=$(repeat render_once tiles/index.html "$work/$name" "${words[@]}" tiles tiles)
      if [ "$figures" = fail ]; then
        printf "$format" "$name" "$style" "$chunks" failed "" "" "" ""
        continue
      fi
      local wall kib cpu per
      read -r wall kib cpu _ <<<"$figures"
      per=$(awk -v w="$wall" -v c="$chunks" 'BEGIN { printf "%.4f", 1000 * w / c }')
      [ "$name" = Large128 ] && dense=$per
      printf "$format" "$name" "$style" "$chunks" "$(printf %.2f "$wall")" "$cpu" \
        "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$per" \
        "$(awk -v p="$per" -v d="$dense" 'BEGIN { if (d > 0) printf "%.2fx", p / d; else print "-" }')"
    done
  done
}

measure_threads() { # the generated world at each thread count: the single image and tiles, wall and CPU
  local format="%-10s %-7s %10s %9s %7s %10s %9s %7s\n" style threads image tiles counts=(1 2 4 8 "$cores")
  echo
  echo "Threads on the generated ${side}x${side} world ($cores cores); median of $runs run(s); whole processes."
  echo "'x 1': wall time over that at threads 1."
  printf "$format" style threads "image wall" "image cpu" "x 1" "tiles wall" "tiles cpu" "x 1"
  for style in "${styles[@]}"; do
    local seen=" " one_image="" one_tiles=""
    for threads in "${counts[@]}"; do
      [ "$threads" -le "$cores" ] || continue
      [[ "$seen" == *" $threads "* ]] && continue
      seen="$seen$threads "
      image=$(repeat render_once out.png "$large" "$style" threads "$threads" output out.png)
      tiles=$(repeat render_once tiles/index.html "$large" "$style" threads "$threads" tiles tiles)
      local iw=failed ic="" tw=failed tc=""
      [ "$image" = fail ] || read -r iw _ ic _ <<<"$image"
      [ "$tiles" = fail ] || read -r tw _ tc _ <<<"$tiles"
      [ "$threads" = 1 ] && one_image=$iw one_tiles=$tw
      ratio() { awk -v w="$1" -v o="$2" 'BEGIN { if (o > 0 && w > 0) printf "%.2f", w / o; else print "-" }'; }
      printf "$format" "$style" "$threads" "$iw" "$ic" "$(ratio "$iw" "$one_image")" \
        "$tw" "$tc" "$(ratio "$tw" "$one_tiles")"
    done
  done
}

if [ "$lines" = 1 ]; then
  measure_lines
  rm -rf "$scratch" "$work/rss.txt"
  exit 0
fi

if [ "$far" = 1 ]; then
  measure_far
  rm -rf "$scratch" "$work/rss.txt"
  exit 0
fi

echo "$cores threads; median of $runs run(s). Renderer rows: whole process (discovery, drawing, PNG);"
echo "'default' passes no threads word. Decode-only rows: the decoding pass alone, after discovery."
echo "'x decode': render wall time / decode-only time at 1 thread, or at $cores threads for 'default'."
echo "'tiles' rows: the same map as a tile pyramid with its page; 'x img': their time / the single image's."
echo "'cpu s': user + system seconds of the whole process; 'PNG MiB': the PNG files written."
row world pass threads chunks "wall s" "cpu s" chunks/s "peak MiB" "PNG MiB" "x decode"
measure_world "generated ${side}x${side}" "$large"
shared="$root/../shared/worlds"
for name in alpha-pymclevel-regression alpha-peterhajas-world5-2010 alpha-betacraft-b1.2 \
            mcregion-betacraft-b1.3 mcregion-pymclevel-pytestworld; do
  [ -d "$shared/$name" ] && measure_world "$name" "$(cd "$shared/$name" && pwd)"
done
measure_threads
rm -rf "$scratch" "$work/rss.txt"
