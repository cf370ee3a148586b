#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. A PulseAudio null sink is
# started for the tests that record what the horns really play.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${PELMAR_BUILD_DIR:-build}"
"$top/tools/deps.sh" test
"$top/tools/build.sh" "$dir" "$@"
"$top/tools/sound-server.sh" || echo "No sound server: the real-sound tests will say so."
# The results tests' PostgreSQL server: a cluster of this run's own, stopped whatever happens.
eval "$("$top/tools/pg-server.sh" start)"
trap '"$top/tools/pg-server.sh" stop' EXIT
export PELMAR_PG_REQUIRED=1
# The network pages are tested in a real browser: a missing one is a failure here, not a skip.
export PELMAR_CHROMIUM_REQUIRED=1
cd "$top/$dir"
# shellcheck disable=SC2086
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 300 ${PELMAR_CTEST_ARGS:-}
