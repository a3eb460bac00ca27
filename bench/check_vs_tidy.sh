#!/bin/sh
# "Check Page" beside Debian's `tidy` program (apt-get install tidy) on the same page, each as a
# whole program that reads the file and reports its messages, with the options the check uses:
# the best of five runs in wall time and in processor time (user and system; steadier than the
# wall time on a machine that others share), for the 1 MB and the 11 MB page unless sizes are
# given.
# Usage: bench/check_vs_tidy.sh <build folder> [megabytes...]
set -eu
build=${1:?usage: $0 <build folder> [megabytes...]}
shift
sizes=${*:-1 11}
command -v tidy >/dev/null || { echo "tidy is not installed (apt-get install tidy)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
best() { # "wall cpu": the best of five runs of the command given, in seconds
    wall= cpu=
    for _ in 1 2 3 4 5; do
        # tidy exits 1 or 2 when it found something
        /usr/bin/time -f '%e %U %S' -o "$dir/time" "$@" >/dev/null 2>&1 || true
        # the last line: a failing command's status comes before it
        line=$(tail -n 1 "$dir/time")
        e=${line%% *} rest=${line#* }
        u=${rest%% *} s=${rest#* }
        wall=$(min "$wall" "$e")
        cpu=$(min "$cpu" "$(echo "$u + $s" | bc)")
    done
    echo "$wall $cpu"
}

for megabytes in $sizes; do
    page="$dir/page$megabytes.html"
    "$build/bench/fixture_tool" page "$megabytes" "$page"
    cat "$page" >/dev/null # into the page cache for both
    set -- $(best "$build/bench/check_page" "$page")
    ours_wall=$1 ours_cpu=$2
    set -- $(best tidy -q -e --char-encoding utf8 --show-errors 2147483647 \
        --keep-tabs yes --drop-empty-elements no --drop-empty-paras no --merge-divs no \
        --merge-spans no --fix-uri no --fix-backslash no --preserve-entities yes \
        --quote-nbsp no --escape-scripts no "$page")
    theirs_wall=$1 theirs_cpu=$2
    printf 'page:        %s bytes, %s\n' "$(stat -c %s "$page")" \
        "$("$build/bench/check_page" "$page")"
    printf 'check_page:  %6.2f s wall, %6.2f s processor\n' "$ours_wall" "$ours_cpu"
    printf 'tidy %s: %6.2f s wall, %6.2f s processor\n' "$(tidy -v | sed 's/.*version //')" \
        "$theirs_wall" "$theirs_cpu"
    printf 'tidy / check_page (processor): %.2fx\n' "$(echo "$theirs_cpu / $ours_cpu" | bc -l)"
done
