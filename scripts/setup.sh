#!/usr/bin/env bash
# Installs what is missing on a Debian machine, builds, and then either starts the
# editor ("run") or runs every test ("test"); "bench" times Check Page beside the tidy program.
set -euo pipefail

mode=${1:-run}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev patch
          qt6-webengine-dev libxcb1-dev libsimpleini-dev libgtest-dev libbenchmark-dev libgl-dev
          qt6-qpa-plugins fonts-dejavu-core libtidy-dev)
[ "$mode" = run ] && packages+=(xdg-utils)
[ "$mode" = bench ] && packages+=(tidy bc)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

case "$mode" in
run)
    exec "$build/webtrel" "$@"
    ;;
test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
bench)
    exec sh "$root/bench/check_vs_tidy.sh" "$build" "$@"
    ;;
*)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
