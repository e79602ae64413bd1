#!/usr/bin/env bash
# The Windows programs: cross-builds Morvaset.exe and MorvasetCapture.exe with mingw-w64, creates a
# fresh wine prefix in its build folder and runs the end-to-end tests against
# the exes under wine, with the same expected documents as the Linux build.
#
# Usage: tools/ci/windows.sh [LINUX_BUILD_DIR]
# The test programs and the simulated controller are Linux programs; they are
# taken from LINUX_BUILD_DIR when given (already built), else built in
# build-winhost. The Windows build goes to build-win (MORVASET_WIN_BUILD).
# With CI set, our code's warnings are errors.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
winBuild="${MORVASET_WIN_BUILD:-$root/build-win}"
hostBuild="${1:-}"

# Tools: the Linux side's own, then mingw-w64 and wine. Wine without its
# recommended packages: no 32-bit side, no desktop.
bash "$root/tools/setup.sh"
needed=()
command -v x86_64-w64-mingw32-g++-win32 >/dev/null || needed+=(g++-mingw-w64-x86-64-win32)
command -v wine >/dev/null || needed+=(wine wine64)
if [ ${#needed[@]} -gt 0 ]; then
  echo "windows: installing ${needed[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${needed[@]}" >/dev/null
fi

echo "windows: cross-building Morvaset.exe"
cmake -S "$root" -B "$winBuild" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build "$winBuild" -j2 >/dev/null
exe="$winBuild/src/Morvaset.exe"
captureExe="$winBuild/src/MorvasetCapture.exe"

if [ -z "$hostBuild" ]; then
  hostBuild="$root/build-winhost"
  echo "windows: building the Linux test programs"
  cmake -S "$root" -B "$hostBuild" -DMORVASET_WERROR="${CI:+ON}" >/dev/null
  cmake --build "$hostBuild" -j2 >/dev/null
fi

# Wine reads the names of Linux files in the locale's character set: UTF-8,
# as the tests write them (a home directory with an umlaut).
export LC_ALL=C.UTF-8

# A fresh prefix, no display, and no offer to install Mono or Gecko.
export WINEPREFIX="$winBuild/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver -k 2>/dev/null || true  # a server left from an earlier run holds the old prefix
rm -rf "$WINEPREFIX"
started=$SECONDS
wineboot -i >/dev/null 2>&1
wineserver -w
echo "windows: wine prefix created in $((SECONDS - started)) s"

# One wine server for all runs (each run would otherwise start its own, about
# a second each); stopped however the tests end.
wineserver -p
trap 'wineserver -k || true' EXIT

# The end-to-end tests as CTest knows them in that build.
source "$root/tools/e2e_environment.sh"
load_e2e_environment "$hostBuild" windows
export MORVASET_PROGRAM="$exe" MORVASET_CAPTURE_PROGRAM="$captureExe" MORVASET_LAUNCHER=wine MORVASET_WINE=1
export MORVASET_HOLD_FILE_PROGRAM="$winBuild/tools/hold_file/hold_file.exe"

echo "windows: end-to-end tests against $exe and $captureExe under wine"
"$E2E_PROGRAM" </dev/null

# The package, and its relink kit really relinking: the relinked program
# must answer as the packaged one does.
cmake --build "$winBuild" --target package_zip >/dev/null
check="$(mktemp -d)"
trap 'wineserver -k || true; rm -rf "$check"' EXIT
(cd "$check" && cmake -E tar xf "$winBuild"/Morvaset-*-win64.zip)
package="$(echo "$check"/Morvaset-*-win64)"
mkdir "$check/relinked"
sh "$package/relink/relink.sh" "$check/relinked/Morvaset.exe" >/dev/null
cp "$package/Morvaset.ini" "$check/relinked/"
packaged="$(cd "$check/relinked" && wine "$package/Morvaset.exe" Missing.Prf DB, | od -c)"
relinked="$(cd "$check/relinked" && wine "$check/relinked/Morvaset.exe" Missing.Prf DB, | od -c)"
packagedCapture="$(wine "$package/MorvasetCapture.exe" --help | od -c)"
relinkedCapture="$(wine "$check/relinked/MorvasetCapture.exe" --help | od -c)"
if [ "$packaged" != "$relinked" ] || [ -z "$packaged" ] || [ -z "$packagedCapture" ] || [ "$packagedCapture" != "$relinkedCapture" ]; then
  echo "windows: a relinked program answers differently from the packaged one" >&2
  exit 1
fi
echo "windows: package $(basename "$winBuild"/Morvaset-*-win64.zip) built and relinked"
