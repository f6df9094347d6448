#!/usr/bin/env bash
# Fuzzes every picture and sound loader of the kit, the scenario reader (recordings and
# replays come from other people), the decoder of the games links carry and the settings
# file's reader, with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, SECONDS (default 60) each, seeded from the
# game's own assets, the hostile fixtures, the team's scenarios and settings files. Exit 1 if
# any loader crashed, hung or broke its checks; each finding is kept under build-fuzz/findings/
# to become a fixture and a test.
# Usage: tools/fuzz.sh [SECONDS [LOADER ...]]
#   LOADER: bmp png jpeg wav mp3 scenario recording_link settings
# Needs what tools/setup.sh installs; brings clang 14 and its fuzzer runtime if missing.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh

seconds=${1:-60}
shift || true
loaders=("$@")
((${#loaders[@]})) || loaders=(bmp png jpeg wav mp3 scenario recording_link settings)
for loader in "${loaders[@]}"; do
  case $loader in
    bmp | png | jpeg | wav | mp3 | scenario | recording_link | settings) ;;
    *) echo "unknown loader '$loader' (bmp png jpeg wav mp3 scenario recording_link settings)" >&2; exit 2 ;;
  esac
done
build=$(build_dir fuzz)
# Longer inputs only slow the runs: the headers and first frames are where decoders go wrong.
# A sound costs more per byte (it is converted to the device rate), so it is cut shorter.
picture_max_len=65536
sound_max_len=8192
# A scenario's lines are short; a few dozen of them reach every directive, and one line longer
# than the reader takes.
scenario_max_len=8192
# A link's game of a few minutes; the decoder is linear, longer inputs only slow the runs.
link_max_len=16384
# A settings file of a few dozen lines; the reader takes 64 KiB.
settings_max_len=4096
# One input taking longer than this is a hang.
hang_seconds=10

tools/install-packages.sh clang-14 libclang-rt-14-dev

# Findings name their source lines.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1

mkdir -p "$build"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DGARUBONDO_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target fuzzers

# The longest input of a loader, then the name patterns of its seeds among the assets and the
# fixtures.
loader_settings() {
  case $1 in
    bmp) echo "$picture_max_len *.bmp" ;;
    png) echo "$picture_max_len *.png" ;;
    jpeg) echo "$picture_max_len *.jpg *.jpeg" ;;
    wav) echo "$sound_max_len *.wav" ;;
    mp3) echo "$sound_max_len *.mp3" ;;
    scenario) echo "$scenario_max_len *.scn" ;;
    recording_link) echo "$link_max_len *.gbr" ;;
    settings) echo "$settings_max_len *.ini" ;;
  esac
}

# fuzz_one LOADER: one loader's run; its verdict goes to its log folder's .status file.
fuzz_one() {
  local loader=$1 settings max_len seeds corpus findings log status
  read -r -a settings <<<"$(loader_settings "$loader")"
  max_len=${settings[0]}
  seeds="$build/seeds/$loader" corpus="$build/corpus/$loader" findings="$build/findings"
  log="$build/logs/$loader.log"
  mkdir -p "$seeds" "$corpus" "$findings" "$(dirname "$log")"
  for pattern in "${settings[@]:1}"; do
    find assets tests/fixtures tests/scenarios docs/screenshots -type f -name "$pattern" \
      -exec cp {} "$seeds/" \;
  done
  status=0
  "$build/tests/fuzz/fuzz_$loader" "$corpus" "$seeds" -max_total_time="$seconds" \
    -max_len="$max_len" -timeout="$hang_seconds" -artifact_prefix="$findings/$loader-" \
    -print_final_stats=1 >"$log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$loader.status"
}

# The loaders run side by side, one a core: each is a single process with a fixed time.
running=0
for loader in "${loaders[@]}"; do
  fuzz_one "$loader" &
  running=$((running + 1))
  if ((running >= $(nproc))); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for loader in "${loaders[@]}"; do
  log="$build/logs/$loader.log"
  status=$(cat "$build/logs/$loader.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    echo "fuzz_$loader: ${runs:-?} inputs in ${seconds}s, no finding"
  else
    echo "fuzz_$loader: FINDING (status $status), see $log"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 20
    failed+=("$loader")
  fi
done

((${#failed[@]} == 0)) || echo "fuzzing found problems in: ${failed[*]}"
echo "fuzz: $((${#loaders[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
