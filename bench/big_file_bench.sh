#!/bin/sh
# The large-page benchmark (big_file_bench) for an ASCII, a UTF-8 and a Windows-1250 page,
# under a real X server (Xvfb) and offscreen: wall times, peak memory and the plain read
# of each run, then each step's instructions counted by callgrind (one dump per step; the
# keys are the sum and the largest of their 200 dumps).
# Usage: bench/big_file_bench.sh [build-dir] [megabytes] [kinds...]
set -eu
build=${1:-build}
megabytes=${2:-100}
if [ $# -gt 2 ]; then shift 2; kinds=$*; else kinds="ascii utf8 legacy"; fi
driver="$build/bench/big_file_bench"
[ -x "$driver" ] || { echo "no $driver: build the big_file_bench target" >&2; exit 1; }

. "$(dirname "$0")/scratch.sh"

# Each step's instructions from the dumps of one run: "step instructions" per dump, then the
# one value of a step, or the median and largest of its many.
report() { # folder
    awk '/^desc: Trigger: Client Request: / { step = $5 } /^totals:/ { print step, $2 }' \
        "$1"/cg.* | sort -k1,1 -k2,2n | awk '
        function flush() {
            if (n == 1) out[step] = sprintf(" %s %.0f k;", step, v[1] / 1e3)
            else if (n > 1)
                out[step] = sprintf(" %s %.0f k median of %d (largest %.0f k);", step,
                                    v[int((n + 1) / 2)] / 1e3, n, v[n] / 1e3)
        }
        $1 != step { flush(); step = $1; n = 0 }
        { v[++n] = $2 }
        END {
            flush()
            split("open first-key first-key-paint ctrl-end keys keys-paint", order, " ")
            for (i = 1; i <= 6; i++) printf "%s", out[order[i]]
            printf "\n"
        }'
}

offscreen() {
    env QT_QPA_PLATFORM=offscreen "$@"
}

for platform in x11 offscreen; do
    for kind in $kinds; do
        $platform "$driver" "$megabytes" "$kind" 2>/dev/null
    done
done

echo "instructions (callgrind):"
for platform in x11 offscreen; do
    for kind in $kinds; do
        rm -f "$work"/cg.*
        $platform valgrind --tool=callgrind --collect-atstart=no --dump-instr=no \
            --callgrind-out-file="$work/cg.%p" "$driver" "$megabytes" "$kind" >/dev/null 2>&1
        printf '  %s %s MB (%s):' "$kind" "$megabytes" "$platform"
        report "$work"
    done
done
