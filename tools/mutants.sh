#!/usr/bin/env bash
# Mutation check: whether the tests catch small faults. Copies the checkout into a scratch
# folder, then for each fault of tools/mutants.tsv (a pattern and its replacement in one file)
# puts it in, builds incrementally, runs the unit and scenario tests (and the window tests its
# row names), then the soak if none of them failed, and puts the file back. Prints a table of
# the faults, which tests caught each, and the share caught; a fault whose pattern is not found
# once, or that does not build, is not caught. Slow (a minute or two a fault); not in CI.
#   tools/mutants.sh [ROW ...]   only these rows of the table (1 is its first fault)
# The scratch copy and its build live in build-mutants/ ($MUTANTS_BUILD_DIR); the table is
# also written to build-mutants/table.md. Builds with -j2 ($JOBS) under nice.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh

checkout=$PWD
scratch=$(realpath -m "$(build_dir mutants)")
source_copy=$scratch/source
pristine=$scratch/pristine
build=$scratch/build
jobs=${JOBS:-2}
# What the tests run need (the runner's shots draw the pictures copied beside it); the game, its
# key-timing probe and the renderer's reset test only for window tests.
window_tests=$(awk -F'\t' '!/^#/ && NF && $4 != "-" {print $4}' tools/mutants.tsv | paste -sd '|')
targets=(garubondo_assets garubondo-scenario garubondo_tests scenario_check garubondo-soak)
[ -z "$window_tests" ] || targets+=(garubondo garubondo-key-timing state_diff render_reset_test settings_race)

# The checkout's files as they are now, tracked or new, twice: one copy to mutate, one to
# restore from.
rm -rf "$source_copy" "$pristine"
mkdir -p "$source_copy" "$pristine"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf "$scratch/files.tar"
tar -xf "$scratch/files.tar" -C "$source_copy"
tar -xf "$scratch/files.tar" -C "$pristine"
# The build of every file a fault went into may be stale (a run that ended while a fault was
# in, or the last fault's file, put back after the last build): the copy just made has the
# files' older times, so they are touched to be built again.
if [ -f "$scratch/mutated" ]; then
  sort -u "$scratch/mutated" | while read -r file; do touch "$source_copy/$file"; done
  rm "$scratch/mutated"
fi

build_copy() {
  nice cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$scratch/build.log" 2>&1
}

# The unit tests that fail, one a line.
unit_failures() {
  local log=$scratch/unit.log
  (cd "$build/tests" && nice timeout 600 ./garubondo_tests --gtest_brief=1 >"$log" 2>&1) && return
  if grep -q '^\[  FAILED  \] [^ ]*\.[^ ,]*' "$log"; then
    sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/unit \1/p' "$log" | sort -u
  else
    echo "unit tests (crashed or timed out)"
  fi
}

# The CTest tests matching $1 that fail, one a line.
ctest_failures() {
  nice ctest --test-dir "$build" -R "$1" -j"$jobs" --timeout 300 >"$scratch/ctest.log" 2>&1 ||
    sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$scratch/ctest.log"
}

# The failing tests, one a line; nothing when all pass. $1: the row's window tests, or -. The
# soak, the slowest, runs only where the quicker tests let the fault through.
failing_tests() {
  local quick='^scenario\.' found
  [ "$1" = - ] || quick="$quick|$1"
  found=$(unit_failures; ctest_failures "$quick")
  [ -n "$found" ] || found=$(ctest_failures '^soak\.')
  [ -z "$found" ] || echo "$found"
}

# Puts one fault into the copy: 0 done, 1 pattern not found exactly once.
apply_fault() {
  python3 - "$source_copy/$1" "$2" "$3" <<'EOF'
import sys
path, pattern, replacement = sys.argv[1], sys.argv[2].replace("\\n", "\n"), sys.argv[3].replace("\\n", "\n")
text = open(path, encoding="utf-8").read()
if text.count(pattern) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8").write(text.replace(pattern, replacement))
EOF
}

echo "Configuring and building the unchanged copy in $build ..."
nice cmake -S "$source_copy" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  >"$scratch/configure.log"
build_copy || { echo "the unchanged copy does not build: $scratch/build.log"; exit 1; }
# The unchanged copy must pass every test the faults are run against.
baseline=$(failing_tests "${window_tests:--}")
if [ -n "$baseline" ]; then
  echo "the unchanged copy fails these tests; mend them first:"
  echo "$baseline"
  exit 1
fi

table=$scratch/table.md
printf '| # | file | fault | result | caught by |\n|---|---|---|---|---|\n' | tee "$table"
row=0 counted=0 caught=0
# Fields split at a unit separator: read would merge two tabs round an empty replacement.
while IFS=$'\037' read -r file pattern replacement extra fault; do
  case $file in '#'* | '') continue ;; esac
  row=$((row + 1))
  if [ $# -gt 0 ] && [[ " $* " != *" $row "* ]]; then continue; fi
  counted=$((counted + 1))
  started=$(date +%s)
  echo "$file" >>"$scratch/mutated"
  if ! apply_fault "$file" "$pattern" "$replacement"; then
    result="no match" by=""
  elif ! build_copy; then
    result="build failed" by=""
  else
    failures=$(failing_tests "$extra")
    if [ -n "$failures" ]; then
      caught=$((caught + 1))
      result="caught"
      by=$(echo "$failures" | sed -n '1,4p' | paste -sd ',' | sed 's/,/, /g')
      more=$(($(echo "$failures" | wc -l) - 4))
      [ "$more" -le 0 ] || by="$by and $more more"
    else
      result="NOT CAUGHT" by=""
    fi
  fi
  cp "$pristine/$file" "$source_copy/$file"
  printf '| %d | %s | %s | %s (%ds) | %s |\n' "$row" "$file" "$fault" "$result" \
    $(($(date +%s) - started)) "$by" | tee -a "$table"
done < <(tr '\t' '\037' <tools/mutants.tsv)
echo
echo "caught $caught of $counted ($((counted ? 100 * caught / counted : 0))%)" | tee -a "$table"
