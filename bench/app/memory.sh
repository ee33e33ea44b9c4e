#!/usr/bin/env bash
# Peak memory of both editions beside a bare Qt program, measured in one run on a private Xvfb with a
# private PulseAudio, default settings (a first start from the starter), the count running.
#   bench/app/memory.sh <build dir> [runs=3] [seconds=10]
# Figure: VmHWM (peak resident set) after <seconds> of counting, median over the runs, and each edition's
# excess over the bare program. Then the largest mappings of the last run of each program (Rss from smaps,
# summed by file; anonymous memory as one line), so that what weighs can be seen beside the baseline.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
RUNS=${2:-3}
SECS=${3:-10}
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null
start_pulse >/dev/null 2>&1 || true

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# Rss by mapped file, largest first, in KiB.
top_mappings() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; if (name ~ /^\[(heap|stack)/) name = "[anonymous]" }
         /^Rss:/ { rss[name] += $2 }
         END { for (n in rss) if (rss[n] >= 256) printf "%8d KiB  %s\n", rss[n], n }' "/proc/$1/smaps" | sort -rn | head -"${2:-12}"
}

declare -A peak
for program in bench_bare_qt_counter tickora tickora-lite; do
    bin="$BUILD/bin/$program"
    [[ -x $bin ]] || { echo "$program: not built"; exit 1; }
    peaks=()
    for run in $(seq "$RUNS"); do
        home=$(mktemp -d "$HEADLESS_TMP/home.XXXX")
        TICKORA_HOME="$home" "$bin" >/dev/null 2>&1 &
        pid=$!
        until window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [[ -n $window ]]; do
            sleep 0.05
        done
        # The count runs: F5 on the timer's window (the baseline counts by itself).
        [[ $program == bench_* ]] || { xdotool windowfocus "$window" key F5 2>/dev/null || true; }
        sleep "$SECS"
        peaks+=("$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")")
        ((run == RUNS)) && mappings=$(top_mappings "$pid")
        kill "$pid"; wait "$pid" 2>/dev/null || true
    done
    peak[$program]=$(printf '%s\n' "${peaks[@]}" | median)
    printf '%-22s peak RSS: median %6.1f MiB (%s KiB)\n' "$program" "$(awk -v k="${peak[$program]}" 'BEGIN {print k / 1024}')" \
        "${peaks[*]}"
    [[ $program == bench_* ]] || printf '%-22s over the bare Qt program: %6.1f MiB\n' "" \
        "$(awk -v a="${peak[$program]}" -v b="${peak[bench_bare_qt_counter]}" 'BEGIN {print (a - b) / 1024}')"
    echo "$mappings" | sed 's/^/      /'
done
