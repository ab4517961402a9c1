#!/usr/bin/env bash
# Installs what the project needs from Debian's packages, when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  zlib1g-dev libdeflate-dev libpng-dev libgtest-dev libgmock-dev
  qt6-base-dev libgl1-mesa-dev
  clang libclang-rt-14-dev
  xvfb xauth
  # the Debian package's test: its desktop entry and its metainfo file are validated
  desktop-file-utils appstream
  # the web map: Leaflet copied beside the page, and its test in a real browser
  libjs-leaflet
  python3 python3-selenium chromium chromium-driver
  # the page's scripts tested without a browser, and their linter
  nodejs eslint
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Another set-up (a second clone's test run) may hold the package lock: wait for it instead of failing.
wait_lock=(-o DPkg::Lock::Timeout=900)
"${sudo_cmd[@]}" apt-get "${wait_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
