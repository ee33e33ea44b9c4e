#!/usr/bin/env bash
# Runs bench_marquee on a private Xvfb.   bench/marquee/run.sh <build dir> [seconds per run = 20]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build dir}
source "$ROOT/scripts/headless-env"
start_xvfb >/dev/null
QT_QPA_PLATFORM=xcb "$BUILD/bin/bench_marquee" "${2:-20}"
