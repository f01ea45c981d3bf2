#!/usr/bin/env bash
# Runs a program under a virtual X display of its own: starts Xvfb on the first free display
# number (the server picks it and reports it), runs the program with DISPLAY set, stops the server
# and returns the program's exit status. Works with no display and in parallel runs.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "run-with-display.sh: Xvfb is missing (Debian package xvfb)" >&2
    exit 1
fi

display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"${display_file}" >/dev/null 2>&1 &
server=$!
stop_server() {
    kill "${server}" 2>/dev/null || true
    wait "${server}" 2>/dev/null || true
    rm -f "${display_file}"
}
trap stop_server EXIT

# The server writes the display number once it accepts connections.
for _ in $(seq 1 200); do
    if [ -s "${display_file}" ]; then
        break
    fi
    if ! kill -0 "${server}" 2>/dev/null; then
        echo "run-with-display.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
done
number="$(tr -d '[:space:]' <"${display_file}")"
if [ -z "${number}" ]; then
    echo "run-with-display.sh: Xvfb reported no display" >&2
    exit 1
fi

status=0
DISPLAY=":${number}" "$@" || status=$?
exit "${status}"
