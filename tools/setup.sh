#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for building and testing the
# sensor on Linux. Snap7 itself comes through the configure step.
# Usage: tools/setup.sh [--build-only]   (only what the build needs)
set -euo pipefail

needed=()
command -v cmake >/dev/null || needed+=(cmake)
command -v g++ >/dev/null || needed+=(g++)
command -v npm >/dev/null || needed+=(npm)
command -v patch >/dev/null || needed+=(patch)
[ -f /usr/include/gtest/gtest.h ] || needed+=(libgtest-dev)
[ -f /usr/include/nettle/sha2.h ] || needed+=(nettle-dev)
if [ "${1:-}" != "--build-only" ]; then
  command -v xmllint >/dev/null || needed+=(libxml2-utils)
  command -v tshark >/dev/null || needed+=(tshark)
  # The fuzz targets (tools/fuzz.sh): clang and its libFuzzer and sanitizer
  # runtimes, which clang only recommends; memcheck (tools/memcheck.sh).
  command -v clang++ >/dev/null || needed+=(clang)
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null || needed+=(libclang-rt-dev)
  command -v valgrind >/dev/null || needed+=(valgrind)
  # The code checks (tools/format_check.sh, tools/tidy.sh).
  command -v clang-format >/dev/null || needed+=(clang-format)
  command -v clang-tidy >/dev/null || needed+=(clang-tidy)
fi
if [ ${#needed[@]} -gt 0 ]; then
  echo "setup: installing ${needed[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${needed[@]}" >/dev/null
fi
