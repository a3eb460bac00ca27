#!/bin/sh
# Instructions per keystroke in the real main window on a real X server (Xvfb), counted
# by callgrind over the typing only: near the start and near the end of a 1 MB and a
# 100 MB page, and how many of them the status bar takes (a second run in which the
# status bar is never refreshed; the difference is its share), with the labels' repaint,
# the refresh itself and how often it runs per key.
# Usage: bench/keystroke_x11.sh [build-dir] [keys] [sizes in MB...]
set -eu
build=${1:-build}
keys=${2:-200}
if [ $# -gt 2 ]; then shift 2; sizes=$*; else sizes="1 100"; fi
driver="$build/bench/keystroke_x11"
[ -x "$driver" ] || { echo "no $driver: build the keystroke_x11 target" >&2; exit 1; }

. "$(dirname "$0")/scratch.sh"

# The dump of one place in one run.
dump() { # prefix place
    grep -l "^desc: Trigger: Client Request: $2\$" "$1".*
}

# The keys typed at one place in one run.
typed() { # log place
    sed -n "s/^  $2: \([0-9]*\) keys.*/\1/p" "$1"
}

# Instructions in a dump, per key.
per_key() { # dump keys
    awk -v n="$2" '/^totals:/ { printf "%.0f", $2 / n }' "$1"
}

# Instructions of a function and all it calls, per key.
inclusive() { # dump keys function
    callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
        awk -v n="$2" -v f="$3" 'index($0, f) { gsub(",", "", $1); printf "%.0f", $1 / n; exit }'
}

# Calls of a function, per key (names are compressed: "(id) name" once, then "(id)").
calls() { # dump keys function
    awk -v n="$2" -v f="$3" '
        /^c?fn=\([0-9]+\) / { id = $1; sub(/^c?fn=/, "", id); name[id] = $0 }
        /^cfn=/ { id = $1; sub(/^cfn=/, "", id); wanted = index(name[id], f) > 0; next }
        /^calls=/ { if (wanted) { split($1, c, "="); total += c[2] } wanted = 0 }
        END { printf "%.1f", total / n }' "$1"
}

run() { # size mode
    out="$work/cg.$1.$2"
    (cd "$work" && x11 valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
        --callgrind-out-file="$out" "$driver" "$1" "$keys" "$2") >"$work/log.$1.$2" 2>&1 ||
        { cat "$work/log.$1.$2" >&2; exit 1; }
    grep -E "lines,|keys," "$work/log.$1.$2" | sed 's/^/    /'
}

printf "%-7s %-6s %10s %11s %11s %11s %12s %9s\n" size place "instr/key" "w/o status" \
    "status bar" "label paint" "UpdateStatus" "refreshes"
for size in $sizes; do
    run "$size" full >&2
    run "$size" nostatus >&2
    for place in start end; do
        full=$(dump "$work/cg.$size.full" "$place")
        bare=$(dump "$work/cg.$size.nostatus" "$place")
        keys_full=$(typed "$work/log.$size.full" "$place")
        keys_bare=$(typed "$work/log.$size.nostatus" "$place")
        with=$(per_key "$full" "$keys_full")
        without=$(per_key "$bare" "$keys_bare")
        printf "%-7s %-6s %10s %11s %11s %11s %12s %9s\n" "${size}MB" "$place" "$with" \
            "$without" "$((with - without))" \
            "$(inclusive "$full" "$keys_full" "QLabel::paintEvent(")" \
            "$(inclusive "$full" "$keys_full" "TFormEdytor::UpdateStatusBar()")" \
            "$(calls "$full" "$keys_full" "TFormEdytor::UpdateStatusBar()")"
    done
done
