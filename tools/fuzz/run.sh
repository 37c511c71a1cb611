#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer + ASan + UBSan) into build/fuzz/ straight from the
# sources they need, then runs each for the given seconds (default 10), starting from the seeds
# in tools/fuzz/seeds/<target>/ and the corpus kept in build/fuzz/corpus/<target>/.
#   tools/fuzz/run.sh          10 s each
#   tools/fuzz/run.sh 600      a longer hunt
set -euo pipefail

seconds="${1:-10}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
cxx="${FUZZ_CXX:-clang++}"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I"$root/src")

time_sources=(src/engine/core/DateTime.cpp src/engine/core/Clock.cpp)
json_sources=("${time_sources[@]}" src/engine/json/JsonConvert.cpp
              src/engine/json/JsonMapError.cpp src/engine/json/JsonMap.cpp
              src/engine/json/JsonDepth.cpp)

declare -A sources=(
  [json_map]="tools/fuzz/FuzzJsonMap.cpp ${json_sources[*]}"
  [date_parse]="tools/fuzz/FuzzDateParse.cpp ${time_sources[*]}"
)

mkdir -p "$out"
cd "$root"

# Rebuild a target only when one of its sources or headers changed.
build() {
  local target="$1" binary="$out/$1"
  local deps=(${sources[$target]} src/engine/core/*.h src/engine/json/*.h tools/fuzz/run.sh)
  if [ -x "$binary" ] && [ -z "$(find "${deps[@]}" -newer "$binary" 2>/dev/null | head -1)" ]; then
    return 0
  fi
  echo "fuzz: building $target"
  # shellcheck disable=SC2086
  "$cxx" "${flags[@]}" ${sources[$target]} -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
}

pids=()
for target in "${!sources[@]}"; do
  build "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

status=0
for target in json_map date_parse; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: running $target for ${seconds}s"
  # Inputs long enough to nest past the depth limit, so nesting faults can be found.
  if ! (cd "$out" && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 \
        -print_final_stats=0 "$corpus" "$root/tools/fuzz/seeds/$target" \
        >"$out/$target.log" 2>&1); then
    echo "fuzz: $target failed; see $out/$target.log (crash input saved in $out)" >&2
    tail -n 40 "$out/$target.log" >&2
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "$out/$target.log" | tail -n 1 || true
  fi
done
exit "$status"
