#!/usr/bin/env bash
# Start-up of the editor against a bare window holding one QScintilla editor: time from
# launch to the first painted picture and to idle (what waited for the picture done),
# peak memory, and instructions from launch to exit right after idle (callgrind: the
# stable figure). Run under real X and offscreen, interleaved, medians of RUNS.
# Usage: bench/startup.sh BUILD_DIR [runs]   (needs xvfb-run, valgrind, GNU time)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${WEBTREL_STARTUP_INNER:-}" ]]; then
    # Under Xvfb: the offscreen platform makes no GL context and hides real costs.
    export WEBTREL_STARTUP_INNER=1
    xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb "$0" "$build" "$runs"
    QT_QPA_PLATFORM=offscreen "$0" "$build" "$runs"
    exit 0
fi

state=$(mktemp -d)
export XDG_DATA_HOME=$state/data XDG_CONFIG_HOME=$state/config # no left copies, no settings
trap 'rm -rf "$state"' EXIT
now_ms() { date +%s%3N; }

# One launch: prints "appeared idle peak_kb".
launch() {
    local name=$1 out
    if [[ $name == bare ]]; then
        out=$(WEBTREL_LAUNCH_MS=$(now_ms) /usr/bin/time -f "peak_kb=%M" "$build/bench/bare_window" 2>&1)
    else
        out=$( (WEBTREL_LAUNCH_MS=$(now_ms) WEBTREL_STATE_REPORT=$state/report \
            /usr/bin/time -f "peak_kb=%M" "$build/webtrel" >/dev/null) 2>&1; cat "$state/report")
    fi
    echo "$(sed -n 's/appeared_ms=//p' <<<"$out") $(sed -n 's/idle_ms=//p' <<<"$out") $(sed -n 's/peak_kb=//p' <<<"$out")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

launch bare >/dev/null; launch webtrel >/dev/null # warm the file cache
: >"$state/bare"; : >"$state/webtrel"
for _ in $(seq "$runs"); do
    launch bare >>"$state/bare"
    launch webtrel >>"$state/webtrel"
done

instructions() {
    local out=$state/callgrind
    if [[ $1 == bare ]]; then
        valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/bare_window" >/dev/null 2>&1
    else
        WEBTREL_STATE_REPORT=$state/report valgrind --tool=callgrind \
            --callgrind-out-file="$out" "$build/webtrel" >/dev/null 2>&1
    fi
    sed -n 's/^summary: //p;s/^totals: //p' "$out" | head -1
}

echo "== platform: $QT_QPA_PLATFORM, $runs runs, medians"
printf "%-10s %12s %10s %10s %14s\n" "" "painted ms" "idle ms" "peak MB" "instructions"
for name in bare webtrel; do
    painted=$(awk '{print $1}' "$state/$name" | median)
    idle=$(awk '{print $2}' "$state/$name" | median)
    peak=$(awk '{print $3}' "$state/$name" | median)
    ins=$(instructions $name)
    printf "%-10s %12s %10s %10.1f %14s\n" "$name" "$painted" "$idle" "$(echo "$peak / 1024" | bc -l)" "$ins"
    eval "${name}_painted=$painted ${name}_idle=$idle ${name}_peak=$peak ${name}_ins=$ins"
done
awk -v a="$webtrel_painted" -v b="$bare_painted" -v c="$webtrel_idle" -v d="$bare_idle" \
    -v e="$webtrel_peak" -v f="$bare_peak" -v g="$webtrel_ins" -v h="$bare_ins" 'BEGIN {
    printf "webtrel / bare: painted %.2f, idle %.2f, peak memory %.2f, instructions %.2f\n",
           a / b, c / d, e / f, g / h }'
