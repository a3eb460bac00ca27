#!/usr/bin/env bash
# How long after launch the editor's window is up, against a bare window with one
# QScintilla editor. Usage: bench/startup.sh BUILD_DIR [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
report=$(mktemp)
now_ms() { date +%s%3N; }
bare_total=0
editor_total=0
"$build/bench/bare_window" >/dev/null 2>&1 # warm the file cache
for _ in $(seq "$runs"); do
    ms=$(WEBTREL_LAUNCH_MS=$(now_ms) "$build/bench/bare_window" 2>/dev/null | sed -n 's/appeared_ms=//p')
    bare_total=$((bare_total + ms))
    WEBTREL_LAUNCH_MS=$(now_ms) WEBTREL_STATE_REPORT=$report "$build/webtrel" >/dev/null 2>&1
    ms=$(sed -n 's/appeared_ms=//p' "$report")
    editor_total=$((editor_total + ms))
done
awk -v a="$editor_total" -v b="$bare_total" -v n="$runs" 'BEGIN {
    printf "bare window with one editor: %.1f ms\nwebtrel main window:         %.1f ms\nratio: %.2f\n",
           b / n, a / n, a / b }'
rm -f "$report"
