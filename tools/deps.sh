#!/usr/bin/env bash
# Installs the Debian 12 packages Pelmar needs to build, run and test, when missing.
# Usage: tools/deps.sh run|test|fuzz
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libsdl2-mixer-dev libxcb1-dev
          fonts-urw-base35 fonts-liberation fonts-wqy-microhei libqt6sql6-sqlite libqt6sql6-psql
          qt6-websockets-dev libqrencode-dev iso-flags-svg qt6-svg-dev)
if [ "${1:-run}" = test ]; then
    packages+=(googletest libgtest-dev xvfb xauth pulseaudio pulseaudio-utils sox
               imagemagick poppler-utils x11-utils xdotool
               postgresql-15 chromium zbar-tools)
fi
if [ "${1:-run}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
