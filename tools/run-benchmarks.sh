#!/usr/bin/env bash
# Runs every benchmark of the bench build; each prints "name: value unit" lines.
# bench_bare_sdl_first_frame is the reference program that bench_startup_first_frame starts
# itself, so it is not run on its own. BENCH_ONLY="sim_speed peak_rss" runs just those.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for exe in build/bench/bench_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    name=${name#bench_}
    [ "$name" = bare_sdl_first_frame ] && continue
    if [ -n "${BENCH_ONLY:-}" ] && [[ " $BENCH_ONLY " != *" $name "* ]]; then
        continue
    fi
    echo "# $name"
    "$exe" || status=1
done
exit $status
