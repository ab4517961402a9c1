#!/usr/bin/env bash
# Renders every world of a folder in the three-dimensional views, facing each way, with and without
# automirror, by day and night, in cave mode and (where the world has one) in the Nether. Meant for a
# sanitizer build: any report of the sanitizers ends the renderer with a nonzero code, which is
# counted here as a failure, as is a missing image or an error in the status file.
# Usage: render_all_worlds.sh <renderer program> <output folder> [worlds folder]
set -uo pipefail
renderer=$(realpath "$1")
out=$(realpath -m "$2")
worlds=${3:-$(dirname "$0")/../../../../shared/worlds}
[ -d "$worlds" ] || { echo "no worlds at $worlds"; exit 0; }
mkdir -p "$out"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

runs=0
failures=0
render() { # world folder, image name, renderer words...
  local world=$1 name=$2; shift 2
  local work="$out/work-$name"
  mkdir -p "$work"
  local start=$SECONDS
  (cd "$work" && "$renderer" custom "$world" "$@" output "$out/$name.png" >stdout.txt 2>stderr.txt)
  local code=$?
  runs=$((runs + 1))
  local status=""
  [ -f "$work/custom.txt" ] && status=$(head -c 200 "$work/custom.txt")
  if [ $code -ne 0 ] || [ ! -s "$out/$name.png" ] || [[ $status == Error* ]]; then
    failures=$((failures + 1))
    echo "FAIL $name (exit $code): $(head -c 300 "$work/stderr.txt") $status"
  else
    echo "ok   $name $((SECONDS - start)) s"
    rm -rf "$work"
  fi
}

for world in "$worlds"/*/; do
  world=${world%/}
  label=$(basename "$world")
  for style in oblique obliqueangled isometric; do
    for direction in north east south west; do
      render "$world" "$label-$style-$direction-day" "$style" "$direction"
      render "$world" "$label-$style-$direction-automirror-night" "$style" "$direction" automirror night
    done
    render "$world" "$label-$style-east-automirror-cave" "$style" east automirror cave
    render "$world" "$label-$style-west-cave" "$style" west cave
    if [ -d "$world/DIM-1" ]; then
      render "$world" "$label-$style-south-nether" "$style" south nether
      render "$world" "$label-$style-north-automirror-nether-cave" "$style" north automirror nether cave
    fi
  done
done
echo "$runs renders, $failures failed"
[ $failures -eq 0 ]
