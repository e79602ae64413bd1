#!/usr/bin/env bash
# Sets everything up and runs all tests of the Linux build: the unit tests,
# the tests against the scripted library, the simulated controller's tests and
# the end-to-end runs; then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer. With CI set (CI=true), our code's warnings are
# errors in every build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh

cmake -S . -B build -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build build -j2
(cd build && ctest --output-on-failure)

cmake -S . -B build-asan -DMORVASET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build build-asan -j2
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure)
