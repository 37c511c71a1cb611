#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer + ASan + UBSan) into build/fuzz/, then runs each
# for the given seconds (default 10), starting from the seeds in tools/fuzz/seeds/<target>/, the
# deep seeds made here and the corpus kept in build/fuzz/corpus/<target>/.
#   tools/fuzz/run.sh                 10 s each, every target
#   tools/fuzz/run.sh 600 skeleton    a longer hunt on one target
# The engine is built once into build/fuzz/libengine.a (objects rebuilt when a source or a
# header they include changed); each target links what it needs from it.
set -euo pipefail

seconds="${1:-10}"
shift || true
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/fuzz"
cxx="${FUZZ_CXX:-clang++}"
jobs="${FUZZ_JOBS:-$(nproc)}"
compile_flags=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined
               -fno-sanitize-recover=undefined -fno-omit-frame-pointer -I"$root/src" -I"$root")
link_flags=(-fsanitize=fuzzer,address,undefined)
libs=(-lsqlite3 -lpthread)

# Each target: its own file and the sources it needs above the engine.
declare -A sources=(
  [json_map]="tools/fuzz/FuzzJsonMap.cpp"
  [date_parse]="tools/fuzz/FuzzDateParse.cpp"
  [script_parse]="tools/fuzz/FuzzScriptParse.cpp src/frontend/ScriptPlayer.cpp"
  [sim_config]="tools/fuzz/FuzzSimConfig.cpp src/game/platform/SimSdkConfig.cpp"
  [skeleton]="tools/fuzz/FuzzSkeleton.cpp"
  [scene_load]="tools/fuzz/FuzzSceneLoad.cpp"
  [language_table]="tools/fuzz/FuzzLanguageTable.cpp src/game/framework/LanguageMananger.cpp
                    src/game/framework/TextResource.cpp src/game/framework/TextParse.cpp
                    src/game/framework/HandleManager.cpp"
  [save_reads]="tools/fuzz/FuzzSaveReads.cpp src/game/save/SaveReader.cpp
                src/game/save/AdornBean.cpp src/game/save/IllnessBean.cpp
                src/game/save/EmployeeBean.cpp src/game/save/CustomerBean.cpp
                src/game/save/DailyTaskBean.cpp src/game/save/MainTaskBean.cpp"
)
# Targets that need every engine component registered (static initialisers).
declare -A whole_engine=([scene_load]=1)
all_targets=(json_map date_parse script_parse sim_config skeleton scene_load language_table
             save_reads)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

mkdir -p "$out/obj"
cd "$root"

object_of() { echo "$out/obj/${1%.cpp}.o"; }

# An object is stale when it is missing or its source or an included header is newer.
stale() {
  local object="$1"
  [ -f "$object" ] && [ -f "$object.d" ] || return 0
  local deps
  deps=$(sed -e 's/\\$//' -e 's/^[^:]*://' "$object.d")
  # shellcheck disable=SC2086
  [ -n "$(find $deps -newer "$object" 2>/dev/null | head -1)" ] ||
    [ -n "$(for d in $deps; do [ -e "$d" ] || echo gone; done | head -1)" ]
}

compile() {
  local source="$1" object
  object="$(object_of "$source")"
  if stale "$object"; then
    mkdir -p "$(dirname "$object")"
    "$cxx" "${compile_flags[@]}" -MMD -MF "$object.d" -c "$source" -o "$object.tmp"
    mv "$object.tmp" "$object"
  fi
}
export -f compile object_of stale
export out cxx
export compile_flags_text="${compile_flags[*]}"

engine_sources=$(find src/engine -name '*.cpp' | sort)
wanted="$engine_sources"
for target in "${targets[@]}"; do
  wanted+=$'\n'"$(echo ${sources[$target]} | tr ' ' '\n')"
done
echo "fuzz: compiling"
# shellcheck disable=SC2016
if ! echo "$wanted" | sort -u | grep . | xargs -P "$jobs" -I{} bash -c \
     'compile_flags=($compile_flags_text); compile "$1"' _ {}; then
  echo "fuzz: a source failed to compile" >&2
  exit 1
fi

archive="$out/libengine.a"
engine_objects=()
for source in $engine_sources; do
  engine_objects+=("$(object_of "$source")")
done
if [ ! -f "$archive" ] || [ -n "$(find "${engine_objects[@]}" -newer "$archive" | head -1)" ]; then
  rm -f "$archive"
  ar rcs "$archive" "${engine_objects[@]}"
fi

link() {
  local target="$1" binary="$out/$1" objects=()
  for source in ${sources[$target]}; do
    objects+=("$(object_of "$source")")
  done
  if [ -x "$binary" ] && [ -z "$(find "${objects[@]}" "$archive" -newer "$binary" | head -1)" ]; then
    return 0
  fi
  echo "fuzz: linking $target"
  if [ -n "${whole_engine[$target]:-}" ]; then
    "$cxx" "${link_flags[@]}" "${objects[@]}" -Wl,--whole-archive "$archive" \
      -Wl,--no-whole-archive "${libs[@]}" -o "$binary.tmp"
  else
    "$cxx" "${link_flags[@]}" "${objects[@]}" "$archive" "${libs[@]}" -o "$binary.tmp"
  fi
  mv "$binary.tmp" "$binary"
}
for target in "${targets[@]}"; do
  link "$target"
done

# Seeds too deep for any file the game reads, made here rather than kept in the tree. They stay
# under -max_len, which is long enough to nest far past the depth limit.
deep="$out/deep-seeds"
mkdir -p "$deep"
# nest PREFIX UNIT COUNT: PREFIX, then UNIT COUNT times.
nest() {
  local text="$1" i
  for ((i = 0; i < $3; i++)); do text+="$2"; done
  printf "%s" "$text"
}
nest '{"objects":' '[' 6000 >"$deep/scene_load"
nest '{"bones":' '[' 6000 >"$deep/skeleton"
nest '{"switches":' '[' 6000 >"$deep/sim_config"
nest $'\x03{"100":' '{"a":' 2000 >"$deep/save_reads"
nest '' '[' 8000 >"$deep/json_map"
nest $'k\tt\n' '[' 8000 >"$deep/language_table"
nest 'at 1 ' '(' 8000 >"$deep/script_parse"
nest '' '0' 8000 >"$deep/date_parse"

status=0
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  seeds="$out/seeds/$target"
  mkdir -p "$corpus" "$seeds"
  cp "$root/tools/fuzz/seeds/$target/"* "$deep/$target" "$seeds/" 2>/dev/null || true
  echo "fuzz: running $target for ${seconds}s"
  # The targets' own asset folders go here, and are removed below.
  mkdir -p "$out/tmp"
  if ! (cd "$out" && TMPDIR="$out/tmp" "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -print_final_stats=0 "$corpus" "$seeds" \
        >"$out/$target.log" 2>&1); then
    echo "fuzz: $target failed; see $out/$target.log (crash input saved in $out)" >&2
    tail -n 40 "$out/$target.log" >&2
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "$out/$target.log" | tail -n 1 || true
  fi
done
rm -rf "$out/tmp"
exit "$status"
