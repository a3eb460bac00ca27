#!/usr/bin/env bash
# The first live preview under Xvfb: time from the command to the page shown and its script
# run, with the browser warmed after the window's first paint ("warm", what the program
# does after a run that previewed) and with warming off ("cold": the command starts the
# browser, what a first run or one after a run without previews does). Runs interleaved,
# medians and ranges of RUNS. A second build directory, whose live_preview_window takes the
# same arguments (beside the program or in bench/), is run in the same loop for a side by
# side figure, e.g. a build of an older tree.
# Usage: bench/first_preview.sh BUILD_DIR [OTHER_BUILD_DIR] [runs]   (needs xvfb-run)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
other=""
if [[ $# -ge 2 && -d $2 ]]; then
    other=$(cd "$2" && pwd)
    shift
fi
runs=${2:-7}

if [[ -z "${WEBTREL_FIRST_PREVIEW_INNER:-}" ]]; then
    export WEBTREL_FIRST_PREVIEW_INNER=1
    exec xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb "$0" "$build" ${other:+"$other"} "$runs"
fi

export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox --disable-gpu}"
state=$(mktemp -d)
export XDG_DATA_HOME=$state/data XDG_CONFIG_HOME=$state/config # no left copies, no settings
trap 'rm -rf "$state"' EXIT

program() {
    if [[ -x $1/live_preview_window ]]; then echo "$1/live_preview_window"; else echo "$1/bench/live_preview_window"; fi
}

# One run: prints the milliseconds of the first preview.
first() {
    local exe=$1
    shift
    env "$@" "$exe" 100 first 2>/dev/null | sed -n 's/^first preview: \([0-9]*\) ms.*/\1/p'
}

names=(warm cold)
[[ -n $other ]] && names+=(other)
for name in "${names[@]}"; do : >"$state/$name"; done
first "$(program "$build")" WEBTREL_NO_BROWSER_WARMUP=1 >/dev/null # warm the file cache
for _ in $(seq "$runs"); do
    first "$(program "$build")" WEBTREL_NO_BROWSER_WARMUP=0 >>"$state/warm"
    first "$(program "$build")" WEBTREL_NO_BROWSER_WARMUP=1 >>"$state/cold"
    [[ -n $other ]] && first "$(program "$other")" >>"$state/other"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "== first preview under Xvfb, 100 KB page, $runs runs (ms from the command to the page run)"
for name in "${names[@]}"; do
    label=$name
    [[ $name == other ]] && label="other: $other"
    printf "%-8s median %6s  min %6s  max %6s   (%s)\n" "$name" "$(median <"$state/$name")" \
        "$(sort -n "$state/$name" | head -1)" "$(sort -n "$state/$name" | tail -1)" "$label"
done
