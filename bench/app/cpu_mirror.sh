#!/usr/bin/env bash
# What the speaker's mirror costs: whole-program CPU of the built timer counting full screen on monitor 1 of a
# two-monitor Xvfb (scripts/headless-env), as % of one core, with the mirror off (the base) and with it full
# screen on monitor 2 (target: at most 0.2 points more). The two run side by side over the same period, each
# on an X server of its own, so that whatever else the machine does weighs on both alike.
#   bench/app/cpu_mirror.sh <build dir> [seconds=30]
#   BENCH_EXTRA='[TimeLabel]\nFontName=Arial\nFontSize=460\nFontStyle=[fsBold]\n' bench/app/cpu_mirror.sh …
# BENCH_EXTRA adds js.ini lines to both (printf escapes): the first-start look above, or effects on the digits.
# The processes' time on a CPU (nanoseconds, every thread's, from /proc/<pid>/task/*/schedstat) is read over the
# period.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
SECONDS_TO_RUN=${2:-30}
source "$ROOT/scripts/headless-env"

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%d\n", ns}'; }
# What monitor 2 shows where the mirror's digits stand, to see that it follows the count.
mirror_digits() { DISPLAY=$1 import -window root -crop 1700x800+2030+140 rgb:- 2>/dev/null | md5sum; }

start() { # name, [Mirror] section; sets started_pid and started_display
    local name=$1 mirror=$2
    rm -f "$HEADLESS_TMP/displayfd"  # start_xvfb's handshake, made anew for each server
    start_xvfb >/dev/null
    local home="$HEADLESS_TMP/home-$name"
    mkdir -p "$home"
    printf "[SYSTEM]\njsMode=0\n${BENCH_EXTRA:-}%s" "$mirror" >"$home/js.ini"
    TICKORA_HOME=$home "$BUILD/bin/tickora" >"$HEADLESS_TMP/tickora-$name.log" 2>&1 &
    started_pid=$!
    started_display=$DISPLAY
    HEADLESS_PIDS+=("$started_pid")
}

start off ""
off_pid=$started_pid off_display=$started_display
start on "[Mirror]
Enabled=1
Monitor=2
ShowMode=0
"
on_pid=$started_pid on_display=$started_display
sleep 3
# The start button of a 1920x1080 full-screen bar: margin 192, width 70, top at 87 %.
for display in "$off_display" "$on_display"; do DISPLAY=$display xdotool mousemove 227 950 click 1; done
sleep 2
shown0=$(mirror_digits "$on_display")
a0=$(cpu_ns "$off_pid"); b0=$(cpu_ns "$on_pid"); s0=$(date +%s.%N)
sleep "$SECONDS_TO_RUN"
a1=$(cpu_ns "$off_pid"); b1=$(cpu_ns "$on_pid"); s1=$(date +%s.%N)
shown1=$(mirror_digits "$on_display")
[[ $shown0 != "$shown1" ]] || echo "the mirror's digits did not move: was it there?" >&2
awk -v a0="$a0" -v a1="$a1" -v b0="$b0" -v b1="$b1" -v s0="$s0" -v s1="$s1" 'BEGIN {
    wall = s1 - s0; off = 100 * (a1 - a0) / 1e9 / wall; on = 100 * (b1 - b0) / 1e9 / wall;
    printf "counting, mirror off %.1f s: %.2f %% of one core\n", wall, off;
    printf "counting, mirror full screen on monitor 2 %.1f s: %.2f %% of one core\n", wall, on;
    printf "the mirror costs %+.2f %% of one core (target <= 0.2)\n", on - off }'
