#!/bin/sh
# Relinks the sensor and the profile capture from the object files beside
# this script and Snap7's sources in ./snap7 (modified or not). The object
# files tell which build they are of: main.cpp.obj, the Windows programs
# Morvaset.exe and MorvasetCapture.exe, with a mingw-w64 compiler of the
# win32 thread model; main.cpp.o, the Linux programs morvaset and
# morvaset-capture, with g++. Usage: sh relink.sh [OUTPUT [CAPTURE_OUTPUT]];
# the capture program goes beside the sensor when not named.
# Windows elsewhere (MSYS2, for example): CXX=g++ AR=ar sh relink.sh
# The Linux programs link the system's Nettle (its SHA-256; nettle-dev),
# a modified one where that is installed.
set -e
here="$(cd "$(dirname "$0")" && pwd)"
if [ -f "$here/main.cpp.obj" ]; then
  CXX="${CXX:-x86_64-w64-mingw32-g++-win32}"
  AR="${AR:-x86_64-w64-mingw32-ar}"
  objects=obj sensor=Morvaset.exe capture=MorvasetCapture.exe
  linkFlags="-static" systemLibraries="-lws2_32 -lwinmm -lbcrypt"
else
  CXX="${CXX:-g++}"
  AR="${AR:-ar}"
  objects=o sensor=morvaset capture=morvaset-capture
  linkFlags="-static-libstdc++ -static-libgcc -pthread" systemLibraries="-lnettle"
fi
output="${1:-$sensor}"
captureOutput="${2:-$(dirname "$output")/$capture}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for source in "$here"/snap7/sys/*.cpp "$here"/snap7/core/*.cpp "$here"/snap7/lib/*.cpp; do
  "$CXX" -std=gnu++11 -O2 -w -I"$here/snap7/sys" -I"$here/snap7/core" -I"$here/snap7/lib" \
    -c "$source" -o "$work/$(basename "$source" .cpp).o"
done
"$AR" rcs "$work/libsnap7.a" "$work"/*.o
# The flags and libraries are lists of words.
# shellcheck disable=SC2086
"$CXX" $linkFlags -o "$output" "$here/main.cpp.$objects" "$here/libmorvaset_core.a" "$work/libsnap7.a" \
  $systemLibraries
# shellcheck disable=SC2086
"$CXX" $linkFlags -o "$captureOutput" "$here/capture_main.cpp.$objects" "$here/libmorvaset_capture.a" \
  "$here/libmorvaset_core.a" "$work/libsnap7.a" $systemLibraries
echo "relinked: $output $captureOutput"
