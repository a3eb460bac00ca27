#!/bin/sh
# Instructions of a keystroke that opens a completion list against a plain keystroke, in
# the real main window on a real X server (Xvfb), counted by callgrind over the counted keys
# only (completion_x11.cpp): near the start and near the end of a 1 MB and a 100 MB page.
# "list" is a "<" that opens the element list, "close" the "/" of "</" that opens the list
# of the element to close; each is shown beside "plain" (an "x") as a ratio, and beside the
# same key with completion off ("no list": the key's own work, since a "<" or "/" recolours
# the rest of the screen).
# Usage: bench/completion_x11.sh [build-dir] [keys] [sizes in MB...]
set -eu
build=${1:-build}
keys=${2:-100}
if [ $# -gt 2 ]; then shift 2; sizes=$*; else sizes="1 100"; fi
driver="$(cd "$build" && pwd)/bench/completion_x11"
[ -x "$driver" ] || { echo "no $driver: build the completion_x11 target" >&2; exit 1; }

. "$(dirname "$0")/scratch.sh"

per_key() { # size place kind
    dump=$(grep -l "^desc: Trigger: Client Request: $2-$3\$" "$work/cg.$1".*)
    n=$(sed -n "s/^  $2-$3: \([0-9]*\) keys.*/\1/p" "$work/log.$1")
    awk -v n="$n" '/^totals:/ { printf "%.0f", $2 / n }' "$dump"
}

printf "%-7s %-6s %9s | %11s %11s %6s %6s | %11s %11s %6s %6s\n" size place plain \
    "< no list" "< list" "/x" "/nolst" "/ no list" "/ list" "/x" "/nolst"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for size in $sizes; do
    (cd "$work" && x11 valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
        --callgrind-out-file="$work/cg.$size" "$driver" "$size" "$keys") >"$work/log.$size" 2>&1 ||
        { cat "$work/log.$size" >&2; exit 1; }
    grep -E "keys," "$work/log.$size" | sed 's/^/    /' >&2
    for place in start end; do
        plain=$(per_key "$size" "$place" plain)
        nolist=$(per_key "$size" "$place" nolist)
        list=$(per_key "$size" "$place" list)
        closenolist=$(per_key "$size" "$place" closenolist)
        close=$(per_key "$size" "$place" close)
        printf "%-7s %-6s %9s | %11s %11s %6s %6s | %11s %11s %6s %6s\n" "${size}MB" "$place" "$plain" \
            "$nolist" "$list" "$(ratio "$list" "$plain")" "$(ratio "$list" "$nolist")" \
            "$closenolist" "$close" "$(ratio "$close" "$plain")" "$(ratio "$close" "$closenolist")"
    done
done
