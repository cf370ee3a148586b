#!/usr/bin/env bash
# Starts the console on a virtual screen and writes PNG screenshots of what an operator sees:
#   splash-fade.png   the splash part-way through its fade (needs the compositor to blend it)
#   screen.png        the whole screen once the console is up
#   <window>.png      each visible window on its own (the console: console.png)
#   start-*.png       the same once Start was clicked (the times dialog asks first)
#   bout-*.png        the same after the dialog's OK and a few points and penalties
# Usage: tools/screenshots.sh [folder] [hu|en|de]   (default folder ./screenshots, language en)
# Builds into ${PELMAR_BUILD_DIR:-build} when the program is missing. Runs its own settings file,
# so the build folder's Settings.ini is neither used nor changed.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-screenshots}" && cd "${1:-screenshots}" && pwd)"
case "${2:-en}" in hu) lang=0 ;; en) lang=1 ;; de) lang=2 ;; *) echo "language: hu, en or de" >&2; exit 2 ;; esac
build="$top/${PELMAR_BUILD_DIR:-build}"

# Tools: the virtual screen, a compositor (the splash fades through window opacity), grabbing.
need=()
for tool in Xvfb:xvfb xcompmgr:xcompmgr import:imagemagick xwininfo:x11-utils xprop:x11-utils xwd:x11-apps xdotool:xdotool; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $(printf '%s\n' "${need[@]}" | sort -u) >/dev/null
fi
[ -x "$build/pelmar" ] || { "$top/tools/deps.sh" run; "$top/tools/build.sh" "$(basename "$build")"; }
# Horns need a sound server; without one the console says so in a box over every picture.
command -v pulseaudio >/dev/null && "$top/tools/sound-server.sh" >/dev/null 2>&1 || true

work="$(mktemp -d)"
pids=()
cleanup() {
    # SIGKILL: the sound library catches SIGTERM and the program would go on running.
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads Settings.ini beside itself: a private copy carries the language asked for.
cp "$build/pelmar" "$work/pelmar"
printf '[Language]\r\nType=%s\r\n[Sound]\r\nType=0\r\n[DisplaySize]\r\nType=1\r\n' "$lang" >"$work/Settings.ini"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
exec 3>&-
xcompmgr >/dev/null 2>&1 &
pids+=($!)
sleep 0.5 # Qt gives a window an alpha channel only when a compositor runs as it is made

shot() { import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true; }

# Horns are found relative to the working folder, as in the build folder.
# Each start gets empty configuration and data folders of its own, so nothing of the user's (or
# of a start killed before) is read or changed.
start() {
    rm -rf "$work/xdg"
    mkdir -p "$work/xdg/config" "$work/xdg/data" "$work/xdg/state"
    (cd "$build" && unset QT_QPA_PLATFORM && export XDG_CONFIG_HOME="$work/xdg/config" \
        XDG_DATA_HOME="$work/xdg/data" XDG_STATE_HOME="$work/xdg/state" && exec "$work/pelmar") >"$work/pelmar.log" 2>&1 &
    app=$!
    pids+=($app)
}

# The fade lasts half a second, too short to grab on the fly: once the splash shows, the program
# is held (SIGSTOP) and let run in slices of 20 ms until the splash's opacity passes a quarter,
# and the whole screen is grabbed while it is held. How far the grabbed frame is faded is read
# from its pixels (a point of the splash's white block against the bare screen beside it); a
# start that gives no frame between a fifth and four fifths is tried again.
rm -f "$out"/splash-fade.png
best=""
for attempt in 1 2 3 4 5; do
    start
    splash=""
    for _ in $(seq 500); do
        splash="$(visible '^Pelmar$')"
        [ -n "$splash" ] && break
        sleep 0.01
    done
    [ -n "$splash" ] || continue
    # Held from here, and let run in short slices until a quarter opaque.
    kill -STOP "$app"
    eval "$(xwininfo -id "$splash" | awk '/Absolute upper-left X/ {print "sx=" $NF} /Absolute upper-left Y/ {print "sy=" $NF}')"
    for _ in $(seq 300); do
        opacity="$(xprop -id "$splash" _NET_WM_WINDOW_OPACITY 2>/dev/null | grep -o '[0-9]*$' || true)"
        [ -n "$opacity" ] && [ $((opacity / 42949673)) -lt 25 ] || break
        kill -CONT "$app"
        sleep 0.02
        kill -STOP "$app"
    done
    sleep 0.3 # the compositor draws the held frame
    frame="$work/fade-$attempt.xwd"
    if xwd -root -silent >"$frame" 2>/dev/null; then
        read -r shown bare < <(convert "xwd:$frame" -format "%[fx:p{$((sx + 60)),$((sy + 60))}.g*100] %[fx:p{$((sx - 20)),$((sy + 60))}.g*100]\n" info: 2>/dev/null || echo "0 0")
        percent="$(awk -v s="${shown%.*}" -v b="${bare%.*}" 'BEGIN { print (b >= 100 ? 0 : int((s - b) * 100 / (100 - b))) }')"
        if [ "$percent" -ge 20 ] && [ "$percent" -le 80 ]; then
            best="$frame"
            bestPercent=$percent
        fi
    fi
    kill -KILL "$app" 2>/dev/null || true
    kill -CONT "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ -n "$best" ] && break
done
if [ -n "$best" ]; then
    convert "xwd:$best" "$out/splash-fade.png"
    echo "$out/splash-fade.png (about ${bestPercent}% opaque)"
else
    echo "The splash was not caught half-way through its fade (tried five starts)." >&2
fi

start
console=""
for _ in $(seq 300); do
    console="$(visible '^Pelmar - ')"
    [ -n "$console" ] && break
    sleep 0.05
done
[ -n "$console" ] || { echo "The console did not show; log:" >&2; cat "$work/pelmar.log" >&2; exit 1; }
sleep 1.6 # the remembered settings are applied a second after start-up

capture() { # prefix
    shot root "${1}screen"
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
        local title file
        title="$(xdotool getwindowname "$id")"
        if [ "$id" = "$console" ]; then file=console; else file="$(echo "$title" | tr -c 'A-Za-z0-9\n' '-' | sed 's/-*$//')"; fi
        [ -n "$file" ] && shot "$id" "$1$file"
    done
}
capture ""

# A bout under way: Start (answering the times dialog with its default button), then a few points
# and penalties on both sides. Positions are window coordinates of the console's buttons.
click() { xdotool mousemove --window "$console" "$1" "$2" click 1; sleep 0.3; }
click 502 487                                 # Start
sleep 0.5
capture "start-"
xdotool key Return
sleep 0.5
click 502 487                                 # Start again, now with the times set
[ -n "$(visible '^Time')" ] && { xdotool key Return; sleep 0.5; }
click 444 244; click 444 273                  # AKA J-1, K-1
click 62 244                                  # SHIRO J-1
click 84 213                                  # SHIRO 0,5 pont (a full point would end a "1 pont" bout)
sleep 0.5
capture "bout-"
