#!/usr/bin/env bash
# One command from a clone: installs what is missing, builds the three programs and the textures
# into build/release/bin, and starts the interface there (its files then stay in that folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target Ravelin_G ravelin_g_renderer ravelin_g_post_processor textures
exec "$build/bin/Ravelin_G" "$@"
