#!/usr/bin/env bash
# Start-up against other editors, all timed the same way from outside: launch to the first
# window mapped on a real X server (Xvfb), then the process's peak memory and processor
# time two seconds after launch. Each program gets empty settings folders; the runs are
# interleaved and the medians printed. Editors that are not installed are skipped
# (apt-get install featherpad geany mousepad gedit).
# Usage: bench/startup_peers.sh BUILD_DIR [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${WEBTREL_PEERS_INNER:-}" ]]; then
    export WEBTREL_PEERS_INNER=1
    source "$here/scratch.sh"
    x11 "$0" "$build" "$runs"
    exit 0
fi

programs=("webtrel|$build/webtrel" "bare QScintilla|$build/bench/bare_window --stay")
for peer in "featherpad|featherpad" "geany|geany -i" "mousepad|mousepad" "gedit|gedit --standalone"; do
    command=${peer#*|}
    if command -v "${command%% *}" >/dev/null 2>&1; then programs+=("$peer"); fi
done

results=$(mktemp -d)
for _ in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        name=${entry%%|*}
        # shellcheck disable=SC2086 # the command's words
        "$build/bench/map_watch" 2000 ${entry#*|} 2>/dev/null |
            tr '\n' ' ' >>"$results/$name"
        echo >>"$results/$name"
    done
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
field() { sed -n "s/.*$1=\([-0-9]*\).*/\1/p" "$results/$2" | median; }

echo "== launch to window mapped, Xvfb, $runs runs, medians"
printf "%-16s %10s %10s %10s\n" "" "mapped ms" "cpu ms" "peak MB"
for entry in "${programs[@]}"; do
    name=${entry%%|*}
    printf "%-16s %10s %10s %10.1f\n" "$name" "$(field mapped_ms "$name")" \
        "$(field cpu_ms "$name")" "$(echo "$(field peak_kb "$name") / 1024" | bc -l)"
done
rm -rf "$results"
