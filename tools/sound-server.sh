#!/usr/bin/env bash
# Starts a PulseAudio server with a null sink named "pelmar_test" as the default sink (once;
# safe to re-run), so that the horns have a real sound server to play into even on a machine
# without a sound card. The real-sound test and the latency benchmark record their own
# private null sinks on this server; the horns of all other tests go to pelmar_test.
#
# Runs as an ordinary user or as root (as CI does): a per-user daemon started by root needs no
# --system mode, only the warning it prints, which is dropped. Exits non-zero when no server
# can be reached afterwards.
set -uo pipefail
if ! pactl info >/dev/null 2>&1; then
    # -n: no default.pa, so nothing probes for sound cards; the two modules below are all.
    # auth-anonymous: a client with another cookie (another HOME) may still connect.
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=pelmar_test rate=44100" >/dev/null 2>&1 ||
        pulseaudio --daemonize=yes --exit-idle-time=-1 >/dev/null 2>&1 || true
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    # The daemon's main thread answers the players' requests for more sound; on a busy test
    # machine it is given real-time scheduling like its sink thread, or horns get gaps.
    daemon=$(pgrep -n -x -u "$(id -u)" pulseaudio) && chrt -r -p 2 "$daemon" >/dev/null 2>&1
fi
pactl info >/dev/null 2>&1 || exit 1
pactl list short sinks | grep -q pelmar_test ||
    pactl load-module module-null-sink sink_name=pelmar_test rate=44100 >/dev/null
pactl set-default-sink pelmar_test
# Private sinks left behind by a recording process that died (named after its process id).
pactl list short modules | sed -n 's/^\([0-9]*\)\tmodule-null-sink\tsink_name=pelmar_\(rec\|bench\)_\([0-9]*\).*/\1 \3/p' |
    while read -r module pid; do
        kill -0 "$pid" 2>/dev/null || pactl unload-module "$module"
    done
exit 0
