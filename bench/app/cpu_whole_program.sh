#!/usr/bin/env bash
# Whole-program CPU while counting full screen under Xvfb, shadow and blur on.
#   bench/app/cpu_whole_program.sh <build dir> [seconds=60]
# Prints the process's CPU time (user+system from /proc) over the counting period as % of one core.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
SECONDS_TO_RUN=${2:-60}
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null
export TICKORA_HOME="$HEADLESS_TMP/home"
mkdir -p "$TICKORA_HOME"
cat >"$TICKORA_HOME/js.ini" <<'INI'
[SYSTEM]
jsMode=0
[TimeLabel]
FontName=DejaVu Sans
FontSize=300
Shadow=1
ShadowBlur=80
Blur=20
[Title1]
Shadow=1
[Title2]
Shadow=1
INI
"$BUILD/bin/tickora" >"$HEADLESS_TMP/tickora.log" 2>&1 &
pid=$!
HEADLESS_PIDS+=("$pid")
sleep 3
# The start button of a 1920x1080 full-screen bar: margin 192, width 70, top at 87 %.
xdotool mousemove 227 950 click 1
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$SECONDS_TO_RUN"
t1=$(ticks); s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" 'BEGIN {
    cpu = (b - a) / hz; wall = s1 - s0;
    printf "counting %.1f s: cpu %.3f s = %.2f %% of one core (target <= 1 %%)\n", wall, cpu, 100 * cpu / wall }'
