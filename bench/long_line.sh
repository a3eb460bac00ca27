#!/bin/sh
# One long line against the same page in ordinary lines, in the real main window under X:
# the benchmark page of N MB, that page compressed into one line (as "Compress File" leaves
# it), and the page compressed in the window itself.
# Usage: bench/long_line.sh [build-dir] [megabytes...]   (default 1 and 5)
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-1 5}
for tool in long_line fixture_tool; do
    [ -x "$build/bench/$tool" ] || [ -x "$build/$tool" ] ||
        { echo "build the $tool target first" >&2; exit 1; }
done
fixture=$build/bench/fixture_tool
[ -x "$fixture" ] || fixture=$build/fixture_tool

. "$(dirname "$0")/scratch.sh"

files=
for mb in $sizes; do
    "$fixture" page "$mb" "$work/lines$mb.html"
    "$fixture" compress "$work/lines$mb.html" "$work/one$mb.html"
    files="$files $work/lines$mb.html $work/one$mb.html"
done
x11 "$build/bench/long_line" $files 2>/dev/null
for mb in $sizes; do
    x11 "$build/bench/long_line" --compress "$work/lines$mb.html" 2>/dev/null
done
