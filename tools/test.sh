#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. A PulseAudio null sink is
# started for the tests that record what the horns really play.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${PELMAR_BUILD_DIR:-build}"
"$top/tools/deps.sh" test
"$top/tools/build.sh" "$dir" "$@"
# The real-sound tests record a real sound server, and the kill test drives a console on its own
# X server: a missing part is a failure here, not a skip (set the variable to 0 to run without).
export PELMAR_SOUND_REQUIRED="${PELMAR_SOUND_REQUIRED:-1}"
export PELMAR_XVFB_REQUIRED="${PELMAR_XVFB_REQUIRED:-1}"
if ! "$top/tools/sound-server.sh"; then
    if [ "$PELMAR_SOUND_REQUIRED" = 1 ]; then
        echo "No sound server could be started, and the real-sound tests need one." >&2
        exit 1
    fi
    echo "No sound server: the real-sound tests will say so."
fi
# The results tests' PostgreSQL server: a cluster of this run's own, stopped whatever happens.
eval "$("$top/tools/pg-server.sh" start)"
trap '"$top/tools/pg-server.sh" stop' EXIT
export PELMAR_PG_REQUIRED=1
# The network pages are tested in a real browser: a missing one is a failure here, not a skip.
export PELMAR_CHROMIUM_REQUIRED=1
cd "$top/$dir"
# shellcheck disable=SC2086
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300 ${PELMAR_CTEST_ARGS:-}
