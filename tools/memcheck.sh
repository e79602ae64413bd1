#!/usr/bin/env bash
# valgrind memcheck over the end-to-end runs: the end-to-end tests start
# every run of the Linux program under memcheck (MORVASET_LAUNCHER). Any
# memory error or definite or indirect leak gives the run exit status 99,
# which its test reports as a failed exit status; any other report of
# memcheck (a possible leak among them) fails the script too. Nothing is
# suppressed.
#
# Usage: tools/memcheck.sh [GTEST_FLAGS...]   e.g. --gtest_filter='BadInput.*'
#   MORVASET_MEMCHECK_BUILD  build folder (default: build when it is a plain
#                            build, else build-mem)
#   CI                       when set, our code's warnings are errors
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
case "$root" in
  *[[:space:]]*) echo "memcheck: the launcher is split at blanks; $root has one" >&2; exit 1 ;;
esac

bash "$root/tools/setup.sh"

build="${MORVASET_MEMCHECK_BUILD:-}"
if [ -z "$build" ]; then
  build="$root/build-mem"
  # A sanitizer build cannot run under valgrind.
  if [ -f "$root/build/CMakeCache.txt" ] && ! grep -q '^MORVASET_SANITIZE:BOOL=ON' "$root/build/CMakeCache.txt" &&
     ! grep -q '^MORVASET_FUZZ:BOOL=ON' "$root/build/CMakeCache.txt"; then
    build="$root/build"
  fi
fi
echo "memcheck: building in $build"
cmake -S "$root" -B "$build" -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build "$build" -j2 --target morvaset morvaset_e2e_tests s7sim snap7_server >/dev/null

# The end-to-end tests as CTest knows them in that build.
source "$root/tools/e2e_environment.sh"
load_e2e_environment "$build" memcheck
unset MORVASET_WINE
export MORVASET_LAUNCHER="valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect --quiet"

log="$build/memcheck.log"
echo "memcheck: end-to-end tests under valgrind (log: $log)"
started=$SECONDS
status=0
"$E2E_PROGRAM" "$@" </dev/null >"$log" 2>&1 || status=$?
echo "memcheck: $((SECONDS - started)) s"

reports="$(grep -cE '^==[0-9]+==' "$log" || true)"
if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
  echo "memcheck: FAILED (tests' exit status $status, $reports lines of memcheck reports)" >&2
  grep -E '^\[  FAILED  \]|Which is: 99' "$log" | sort -u >&2 || true
  grep -E -m 200 '^==[0-9]+==' "$log" >&2 || true
  exit 1
fi
grep -E '^\[  PASSED  \]' "$log" || true
echo "memcheck: no errors, no leaks"
