#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder, and runs each for a
# bounded time from its seed corpus. Fails when any target crashes, leaks,
# breaks one of its rules or times out on an input.
#
# Usage: tools/fuzz.sh [TARGET...]   (default: every *_fuzz.cpp)
#   FUZZ_SECONDS         seconds per target (default 30)
#   MORVASET_FUZZ_BUILD  build folder (default build-fuzz)
#   CI                   when set, our code's warnings are errors
# New inputs the fuzzer finds stay in BUILD/fuzz-corpus; a crashing input is
# kept in BUILD/fuzz-artifacts and its log in BUILD/fuzz-logs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MORVASET_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"

bash "$root/tools/setup.sh"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

echo "fuzz: building ${#targets[@]} targets in $build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DMORVASET_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

passed=0
failed=()
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  seeds="$root/tests/fuzz/corpus/$target"
  [ -d "$seeds" ] || { echo "fuzz: $target has no seed corpus in $seeds" >&2; exit 1; }
  status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz: $target FAILED (exit status $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done

echo "fuzz: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
