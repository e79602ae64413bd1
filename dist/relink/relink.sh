#!/bin/sh
# Relinks Morvaset.exe and MorvasetCapture.exe from the object files beside
# this script and Snap7's sources in ./snap7 (modified or not), with a
# mingw-w64 compiler of the win32 thread model. Usage: sh relink.sh
# [OUTPUT.exe [CAPTURE_OUTPUT.exe]]; the capture program goes beside the
# sensor when not named.
# Elsewhere (MSYS2 on Windows, for example): CXX=g++ AR=ar sh relink.sh
set -e
CXX="${CXX:-x86_64-w64-mingw32-g++-win32}"
AR="${AR:-x86_64-w64-mingw32-ar}"
here="$(cd "$(dirname "$0")" && pwd)"
output="${1:-Morvaset.exe}"
captureOutput="${2:-$(dirname "$output")/MorvasetCapture.exe}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for source in "$here"/snap7/sys/*.cpp "$here"/snap7/core/*.cpp "$here"/snap7/lib/*.cpp; do
  "$CXX" -std=gnu++11 -O2 -w -I"$here/snap7/sys" -I"$here/snap7/core" -I"$here/snap7/lib" \
    -c "$source" -o "$work/$(basename "$source" .cpp).o"
done
"$AR" rcs "$work/libsnap7.a" "$work"/*.o
"$CXX" -static -o "$output" "$here/main.cpp.obj" "$here/libmorvaset_core.a" "$work/libsnap7.a" -lws2_32 -lwinmm
"$CXX" -static -o "$captureOutput" "$here/capture_main.cpp.obj" "$here/libmorvaset_capture.a" \
  "$here/libmorvaset_core.a" "$work/libsnap7.a" -lws2_32 -lwinmm
echo "relinked: $output $captureOutput"
