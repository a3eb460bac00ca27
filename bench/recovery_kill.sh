#!/bin/bash
# Kills the program with SIGKILL at a random moment while text is typed into it, and
# reports how much of the typing its recovery copy lacks (in seconds of typing) and
# whether the saved file changed. Run inside an X server, e.g.:
#   xvfb-run -a -s "-screen 0 1366x768x24" bench/recovery_kill.sh build/webtrel [trials]
set -u
program=$(realpath "$1")
trials=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
printf '<html>\r\n<p>saved</p>\r\n</html>\r\n' > "$work/page.html"
saved=$(md5sum < "$work/page.html")
worst=0
for trial in $(seq 1 "$trials"); do
    rm -rf "$XDG_DATA_HOME"
    "$program" "$work/page.html" >/dev/null 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 1 50); do
        win=$(xdotool search --pid "$pid" --onlyvisible --name Webtrel 2>/dev/null | head -1)
        [ -n "$win" ] && break
        sleep 0.2
    done
    [ -z "$win" ] && { echo "trial $trial: no window"; kill -9 "$pid"; continue; }
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    sleep 0.5
    # Words typed two a second, each with the time it was typed; killed after 5 to 25 s.
    stop=$(( $(date +%s%N) / 1000000 + 5000 + RANDOM % 20000 ))
    : > "$work/typed"
    n=0
    while [ $(( $(date +%s%N) / 1000000 )) -lt "$stop" ]; do
        word="w${trial}x$n "
        xdotool type --delay 20 "$word"
        echo "$(( $(date +%s%N) / 1000000 )) $word" >> "$work/typed"
        n=$((n + 1))
        sleep 0.3
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    killed=$(( $(date +%s%N) / 1000000 ))
    copy=$(ls "$XDG_DATA_HOME"/Webtrel/recovery/*/*.copy 2>/dev/null | head -1)
    # The last typed word the copy holds, and how long before the kill the next was typed.
    lost_ms=$(python3 - "$work/typed" "${copy:-/dev/null}" "$killed" <<'PY'
import sys
typed = [l.split(' ', 1) for l in open(sys.argv[1]).read().splitlines()]
text = open(sys.argv[2], 'rb').read().decode('utf-8', 'replace')
killed = int(sys.argv[3])
first_missing = next((int(t) for t, w in typed if w.strip() not in text), None)
print(0 if first_missing is None else killed - first_missing)
PY
)
    [ "$(md5sum < "$work/page.html")" = "$saved" ] || echo "trial $trial: the saved file changed!"
    echo "trial $trial: $n words, typing lost: ${lost_ms} ms"
    [ "$lost_ms" -gt "$worst" ] && worst=$lost_ms
done
echo "worst loss over $trials trials: $worst ms of typing (target: at most 10000 ms)"
