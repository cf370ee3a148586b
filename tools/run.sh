#!/usr/bin/env bash
# Installs what is missing, builds, and launches the console.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/tools/deps.sh" run
"$top/tools/build.sh" build
exec "$top/build/pelmar"
