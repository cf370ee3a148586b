#!/usr/bin/env bash
# Starts a PulseAudio server with a null sink named "pelmar_test" (once; safe to re-run), so that
# what the horns play can be recorded from its monitor.
set -uo pipefail
if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false --disallow-exit \
        -n --load="module-native-protocol-unix" --load="module-null-sink sink_name=pelmar_test" \
        >/dev/null 2>&1 || pulseaudio -D --exit-idle-time=-1 >/dev/null 2>&1 || true
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
pactl info >/dev/null 2>&1 || exit 1
pactl list short sinks | grep -q pelmar_test || pactl load-module module-null-sink sink_name=pelmar_test >/dev/null
pactl set-default-sink pelmar_test
