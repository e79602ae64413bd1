#!/usr/bin/env bash
# Fails when a tracked C++ source of ours differs from what clang-format
# (with .clang-format) makes of it; lists each such place. Third-party
# sources keep their own layout.
# Usage: tools/format_check.sh   (clang-format -i FILE... fixes them)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }

mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')
[ ${#sources[@]} -gt 0 ] || { echo "format: no sources found" >&2; exit 1; }
if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "format: ${#sources[@]} sources as clang-format writes them"
