#!/usr/bin/env bash
# Whole-program CPU of the built timer on a 1920x1080 Xvfb, full screen, as % of one core.
#   bench/app/cpu_whole_program.sh <build dir> [seconds=60] [scenario=counting]
# Scenarios:
#   counting  counting with shadow and blur on the 300-point digits (target <= 1 %)
#   idle      the face standing still: the base the two below are compared with
#   marquee   the marquee at its fastest, Delay 5 and Step 1, across the face (target <= 10 %)
#   gif       a 20-frame GIF animating in the corner (target <= 2 %)
# The process's CPU time (user+system from /proc) is read over the period.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
SECONDS_TO_RUN=${2:-60}
SCENARIO=${3:-counting}
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null
export TICKORA_HOME="$HEADLESS_TMP/home"
mkdir -p "$TICKORA_HOME"
case "$SCENARIO" in
counting)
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
    target="<= 1 %" ;;
idle)
    printf '[SYSTEM]\njsMode=0\n' >"$TICKORA_HOME/js.ini"
    target="base" ;;
marquee)
    cat >"$TICKORA_HOME/js.ini" <<'INI'
[SYSTEM]
jsMode=0
MarqueeID=1
[Marquee]
Visible=1
MarQueeCount=1
1=Next speaker: the chair of the programme committee, then questions from the floor
Mode=1
Step=1
Delay=5
Width=1900
Height=120
FontName=DejaVu Sans
FontSize=48
INI
    target="<= 10 %" ;;
gif)
    frames=()
    for i in $(seq 0 19); do frames+=("xc:hsl($((i * 18)),80%,50%)"); done
    convert -size 250x60 -delay 10 "${frames[@]}" -loop 0 "$TICKORA_HOME/deco.gif"
    printf '[SYSTEM]\njsMode=0\n[BK]\nGIFFile=deco.gif\n' >"$TICKORA_HOME/js.ini"
    target="<= 2 %" ;;
*)
    echo "unknown scenario $SCENARIO" >&2; exit 2 ;;
esac
"$BUILD/bin/tickora" >"$HEADLESS_TMP/tickora.log" 2>&1 &
pid=$!
HEADLESS_PIDS+=("$pid")
sleep 3
if [[ $SCENARIO == counting ]]; then
    # The start button of a 1920x1080 full-screen bar: margin 192, width 70, top at 87 %.
    xdotool mousemove 227 950 click 1
fi
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$SECONDS_TO_RUN"
t1=$(ticks); s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v sc="$SCENARIO" -v tg="$target" 'BEGIN {
    cpu = (b - a) / hz; wall = s1 - s0;
    printf "%s %.1f s: cpu %.3f s = %.2f %% of one core (target %s)\n", sc, wall, cpu, 100 * cpu / wall, tg }'
