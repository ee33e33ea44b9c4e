#!/usr/bin/env bash
# Whole-program CPU of the built timer while it counts, full screen on a 1920x1080 Xvfb, as % of one core:
# once with OSC off (the base), once with OSC on and 32 subscribers hearing it (target <= 1 %, and the
# difference is what OSC costs). The subscribers run in a separate process (bench_osc --subscribers).
#   bench/osc/cpu_osc_subscribers.sh <build dir> [seconds=60]
# The process's CPU time (user+system from /proc) is read over the period.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
SECONDS_TO_RUN=${2:-60}
SUBSCRIBERS=32
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null
export TICKORA_HOME="$HEADLESS_TMP/home"
mkdir -p "$TICKORA_HOME"
PORT=$((20000 + $$ % 20000))
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# What the digits show (the middle of the face), to see that the count runs.
digits() { import -window root -crop 600x200+660+440 rgb:- 2>/dev/null | md5sum; }

run() { # name, [Osc] section
    local name=$1 osc=$2
    printf '[SYSTEM]\njsMode=0\n%s' "$osc" >"$TICKORA_HOME/js.ini"
    "$BUILD/bin/tickora" >"$HEADLESS_TMP/tickora-$name.log" 2>&1 &
    local pid=$!
    HEADLESS_PIDS+=("$pid")
    sleep 3
    # The start button of a 1920x1080 full-screen bar: margin 192, width 70, top at 87 %.
    xdotool mousemove 227 950 click 1
    local shown0 shown1
    sleep 1.5
    shown0=$(digits)
    local crowd=""
    if [[ -n $osc ]]; then
        "$BUILD/bin/bench_osc" --subscribers "$SUBSCRIBERS" --port "$PORT" --seconds "$SECONDS_TO_RUN" \
            >"$HEADLESS_TMP/subscribers.txt" 2>&1 &
        crowd=$!
        HEADLESS_PIDS+=("$crowd")
        sleep 2  # the subscriptions in, as in the subscribers' own count
    fi
    sleep 1
    local t0 s0 t1 s1
    t0=$(ticks "$pid"); s0=$(date +%s.%N)
    sleep "$SECONDS_TO_RUN"
    t1=$(ticks "$pid"); s1=$(date +%s.%N)
    shown1=$(digits)
    [[ -n $crowd ]] && wait "$crowd" || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ $shown0 != "$shown1" ]] || echo "$name: the digits did not move: was it counting?" >&2
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v n="$name" 'BEGIN {
        cpu = (b - a) / hz; wall = s1 - s0;
        printf "%s %.1f s: cpu %.3f s = %.2f %% of one core\n", n, wall, cpu, 100 * cpu / wall }'
}

off=$(run "counting, OSC off" "")
echo "$off"
on=$(run "counting, OSC on with $SUBSCRIBERS subscribers" "[Osc]
Enabled=1
Port=$PORT
")
echo "$on"
cat "$HEADLESS_TMP/subscribers.txt"
pct() { sed -E 's/.* = ([0-9.]+) %.*/\1/' <<<"$1"; }
awk -v a="$(pct "$off")" -v b="$(pct "$on")" 'BEGIN {
    printf "OSC with 32 subscribers: %.2f %% of one core (target <= 1 %%), %+.2f points over OSC off\n", b, b - a }'
