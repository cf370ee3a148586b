#!/usr/bin/env bash
# Writes PNG pictures of the network pages, served by a headless console's board server and
# taken in headless Chromium:
#   board-underway.png            the hall board at 1920x1080: names, points, penalties, clock
#   board-underway-1280x1024.png  the same on a 5:4 screen
#   board-timeup.png              time out at a level score, the extension offered
#   board-winner.png              the bout decided, the winner's strip and frame
#   board-message.png             the message curtain
#   overlay-*.png                 the stream overlay as a browser source gets it (transparent)
#   overlay-*-over-picture.png    the same laid over a busy picture, as a stream shows it
#   remote-pin.png, remote-pad.png  the phone remote at 390x844, before and after the PIN
# Usage: tools/web-screenshots.sh [folder]   (default folder ./web-screenshots)
# Builds pelmar_web_shots into ${PELMAR_BUILD_DIR:-build} first: the pages are built into it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-web-screenshots}" && cd "${1:-web-screenshots}" && pwd)"
build="$top/${PELMAR_BUILD_DIR:-build}"

for tool in chromium:chromium composite:imagemagick convert:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || { echo "needs ${tool%%:*} (package ${tool##*:})" >&2; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pelmar_web_shots -j2 >/dev/null

# From the build folder, where the console finds its horns.
(cd "$build" && QT_QPA_PLATFORM=offscreen ./tests/kit/pelmar_web_shots "$out")

# A stand-in for a camera picture: colourful, busy and uneven in brightness, which is where a
# lower third has to stay readable.
picture="$out/.picture.png"
convert -size 1920x1080 -seed 7 plasma:fractal -blur 0x6 -modulate 90,140 "$picture"
for overlay in "$out"/overlay-*.png; do
    case "$overlay" in *-over-picture.png) continue ;; esac
    composite "$overlay" "$picture" "${overlay%.png}-over-picture.png"
    echo "${overlay%.png}-over-picture.png"
done
rm -f "$picture"
