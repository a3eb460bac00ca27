#!/bin/sh
# "Check Page" beside Debian's `tidy` program (apt-get install tidy) on the same page, each as a
# whole program that reads the file and reports its messages, with the options the check uses:
# best wall time of three runs, for the 1 MB and the 11 MB page unless sizes are given.
# Usage: bench/check_vs_tidy.sh <build folder> [megabytes...]
set -eu
build=${1:?usage: $0 <build folder> [megabytes...]}
shift
sizes=${*:-1 11}
command -v tidy >/dev/null || { echo "tidy is not installed (apt-get install tidy)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

now() { date +%s.%N; }
best() { # best of three runs of the command given, in seconds
    best=
    for _ in 1 2 3; do
        start=$(now)
        "$@" >/dev/null 2>&1 || true # tidy exits 1 or 2 when it found something
        took=$(echo "$(now) - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
    done
    echo "$best"
}

for megabytes in $sizes; do
    page="$dir/page$megabytes.html"
    "$build/bench/fixture_tool" page "$megabytes" "$page"
    cat "$page" >/dev/null # into the page cache for both
    ours=$(best "$build/bench/check_page" "$page")
    theirs=$(best tidy -q -e --char-encoding utf8 --show-errors 2147483647 --tab-size 1 \
        --keep-tabs yes --drop-empty-elements no --drop-empty-paras no --merge-divs no \
        --merge-spans no --fix-uri no --fix-backslash no --preserve-entities yes \
        --quote-nbsp no --escape-scripts no "$page")
    printf 'page:       %s bytes, %s\n' "$(stat -c %s "$page")" \
        "$("$build/bench/check_page" "$page")"
    printf 'check_page: %8.3f s\n' "$ours"
    printf 'tidy %s: %8.3f s\n' "$(tidy -v | sed 's/.*version //')" "$theirs"
    printf 'tidy / check_page: %.2fx\n' "$(echo "$theirs / $ours" | bc -l)"
done
