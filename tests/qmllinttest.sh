#!/usr/bin/env bash
# Runs qmllint over every QML file of the Scriva module, as the build's own
# scrivaui_qmllint target does, and fails on any warning it prints.
set -uo pipefail
build_dir="$1"
output=$(cmake --build "$build_dir" --target scrivaui_qmllint 2>&1)
status=$?
printf '%s\n' "$output"
if [ $status -ne 0 ] || grep -qE '^(Warning|Error|Info):' <<<"$output"; then
    echo "qmllint reported problems" >&2
    exit 1
fi
