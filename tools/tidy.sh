#!/usr/bin/env bash
# clang-tidy over our own sources with the checks of .clang-tidy. Fails on
# any finding, each listed once (a header's findings come from every source
# that includes it).
#
# Usage: tools/tidy.sh [FILE_REGEX]   (default: every source of src, tests,
#                                      tools and bench that Linux compiles)
#   FILE_REGEX is matched against each source's path from the tree's root:
#   '^src/' takes the programs' own sources (about 3 minutes on two cores),
#   not those of tools/s7sim/src.
#   MORVASET_TIDY_BUILD  a configured build folder whose compile_commands.json
#                        to use as it is; by default build-tidy, configured
#                        here with clang, the fuzz targets and the benchmarks,
#                        so that it names all those sources (nothing is built)
# Windows-only sources are left out: no Linux build compiles them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
filter="${1:-.}"

bash "$root/tools/setup.sh"
command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed" >&2; exit 1; }

build="${MORVASET_TIDY_BUILD:-}"
if [ -z "$build" ]; then
  build="$root/build-tidy"
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DMORVASET_FUZZ=ON -DMORVASET_BENCH=ON >/dev/null
fi
[ -f "$build/compile_commands.json" ] || { echo "tidy: $build has no compile_commands.json" >&2; exit 1; }

# Each of our sources once (the fuzz build compiles the sensor's twice).
mapfile -t sources < <(node -e '
  const [database, root, filter] = process.argv.slice(1);
  const ours = new RegExp("^" + root.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "/(src|tests|tools|bench)/");
  const files = JSON.parse(require("fs").readFileSync(database, "utf8")).map((entry) => entry.file);
  for (const file of [...new Set(files)].sort())
    if (ours.test(file) && new RegExp(filter).test(file.slice(root.length + 1))) console.log(file);' \
  "$build/compile_commands.json" "$root" "$filter")
[ ${#sources[@]} -gt 0 ] || { echo "tidy: no source matches $filter" >&2; exit 1; }

echo "tidy: ${#sources[@]} sources"
report="$build/tidy.log"
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P 2 clang-tidy -p "$build" --quiet \
    --header-filter="^$root/(src|tests|tools|bench)/" >"$report" 2>/dev/null || true

findings="$(grep -E '^[^ ].*: (warning|error): ' "$report" | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "tidy: $(wc -l <<<"$findings") findings (the full report: $report)" >&2
  exit 1
fi
echo "tidy: no findings"
