# Sourced by the window benchmark scripts: a scratch folder ($work, removed at exit) that
# holds the run's settings, recovery copies and runtime folder, and x11, which runs a
# command on a real X server (Xvfb).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

x11() {
    xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb "$@"
}
