#!/usr/bin/env bash
# The main job: builds the renderer, makes the bundled example world and renders it to a PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target ravelin_g_renderer make_example_world textures

out="$root/build/example"
mkdir -p "$out"
"$build/bin/make_example_world" "$out/ExampleWorld"
cd "$out"
"$build/bin/ravelin_g_renderer" custom "$out/ExampleWorld" normal name example output example-normal.png
echo
echo "Map written to $out/example-normal.png (statistics in $out/example.txt)"
