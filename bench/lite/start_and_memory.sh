#!/usr/bin/env bash
# Start to first frame and peak memory of both editions side by side, on a private Xvfb.
#   bench/lite/start_and_memory.sh <build dir> [runs=5]
# Start: from launching the program to its window being mapped (polled every 10 ms), median over the runs.
# Memory: VmHWM (peak resident set) of the process 2 s after its window appeared, median over the runs.
# Each run gets a fresh program folder (a first start: js.ini absent).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
RUNS=${2:-5}
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for program in tickora tickora-lite; do
    bin="$BUILD/bin/$program"
    [[ -x $bin ]] || { echo "$program: not built"; continue; }
    starts=(); peaks=()
    for _ in $(seq "$RUNS"); do
        home=$(mktemp -d "$HEADLESS_TMP/home.XXXX")
        t0=$(date +%s%N)
        TICKORA_HOME="$home" "$bin" >/dev/null 2>&1 &
        pid=$!
        # Polled every 10 ms: xdotool's own --sync waits in half-second steps.
        until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.01; done
        t1=$(date +%s%N)
        sleep 2
        peaks+=("$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")")
        kill "$pid"; wait "$pid" 2>/dev/null || true
        starts+=("$(((t1 - t0) / 1000000))")
    done
    printf '%-13s start to first frame: median %s ms (%s)   peak RSS: median %s MiB\n' "$program" \
        "$(printf '%s\n' "${starts[@]}" | median)" "${starts[*]}" \
        "$(printf '%s\n' "${peaks[@]}" | median | awk '{printf "%.1f", $1 / 1024}')"
done
