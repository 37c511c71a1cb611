#!/usr/bin/env bash
# Runs every benchmark of the bench build; each prints "name: value unit" lines.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for exe in build/bench/bench_*; do
    [ -x "$exe" ] || continue
    echo "# $(basename "$exe")"
    "$exe" || status=1
done
exit $status
