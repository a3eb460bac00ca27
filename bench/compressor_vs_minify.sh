#!/bin/sh
# The compressor beside Debian's `minify` (apt-get install minify) on the same page, each as a
# whole program that reads the file and writes its result: best wall time of three runs.
# Usage: bench/compressor_vs_minify.sh <build folder> [megabytes, 100 unless given]
set -eu
build=${1:?usage: $0 <build folder> [megabytes]}
megabytes=${2:-100}
tool="$build/bench/fixture_tool"
command -v minify >/dev/null || { echo "minify is not installed (apt-get install minify)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$tool" page "$megabytes" "$dir/page.html"
cat "$dir/page.html" >/dev/null # into the page cache for both

now() { date +%s.%N; }
best() { # best of three runs of the command given, in seconds
    best=
    for _ in 1 2 3; do
        start=$(now)
        "$@"
        took=$(echo "$(now) - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" = 1 ]; then best=$took; fi
    done
    echo "$best"
}

ours=$(best "$tool" compress "$dir/page.html" "$dir/ours.html")
theirs=$(best minify --type html -o "$dir/minify.html" "$dir/page.html")
size() { stat -c %s "$1"; }
printf 'page:          %s bytes\n' "$(size "$dir/page.html")"
printf 'compressor:    %8.3f s, %s bytes out\n' "$ours" "$(size "$dir/ours.html")"
printf 'minify %s: %8.3f s, %s bytes out\n' "$(minify --version | cut -d' ' -f2)" "$theirs" \
    "$(size "$dir/minify.html")"
printf 'minify / compressor: %.1fx\n' "$(echo "$theirs / $ours" | bc -l)"
