#!/usr/bin/env bash
# Writes RESULTS.md and results.png into OUT_DIR from the figures that
# run.sh measured (one line per answer delay and block count).
#   bash bench/report.sh RESULTS_TSV ROUNDS OUT_DIR [HASH_RESULTS_TSV]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
results="${1:?usage: report.sh RESULTS_TSV ROUNDS OUT_DIR}"
rounds="${2:?}"
out="${3:?}"
hash_results="${4:-}"
mkdir -p "$out"

# Rows as milliseconds, grouped by delay for gnuplot's index.
plot_data="$(dirname "$results")/plot.dat"
tail -n +2 "$results" | awk -F'\t' '{
  if (NR > 1 && $1 != last) printf "\n\n"
  last = $1
  limit = ($3 * $1 + $10) / 1000
  printf "%s %s %.3f %.3f %.3f %.3f %s\n", $1, $2, $4 / 1000, $8 / 1000, $7 / 1000, limit, ($11 == "-" ? "NaN" : $11 / 1000)
}' > "$plot_data"
delays="$(awk -F'\t' 'NR > 1 { print $1 }' "$results" | sort -nu | tr '\n' ' ')"
gnuplot -e "data='$plot_data'; out='$out/results.png'; delays='$delays'" "$here/plot.gp"

cpu="$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
{
  echo "# Benchmarks"
  echo
  echo "Written by \`bash bench/run.sh\` on $(date -u +%Y-%m-%d), $cpu ($(nproc) cores, shared)," \
       "Linux $(uname -r). Every figure is the median of $rounds rounds; in each round the sensor" \
       "with a profile that fingerprints every block, the sensor, the sensor on Snap7 without our patches, the bare client, the empty program and the peer run" \
       "one after the other against the same simulated controller, each round starting one program further on" \
       "so that none always follows the peer, and each row's ratios come from the same run."
  echo
  echo "- N: data blocks on the simulated controller (\`s7sim\`), all new to the profile, so each needs its block information;" \
       "or, in the fingerprint rows, all described and fingerprinted, so each needs it for the check."
  echo "- D: the controller's answer delay, standing in for the network's round trip."
  echo "- Times are wall times of a whole process run in milliseconds, standard output read through a pipe."
  echo
  awk -F'\t' -f "$here/report_functions.awk" -f "$here/report_tables.awk" "$results"
  if [ -n "$hash_results" ]; then
    echo
    awk -F'\t' -f "$here/report_functions.awk" -f "$here/report_hash_table.awk" "$hash_results"
  fi
  echo
  echo "![time against N](results.png)"
  echo
  cat "$here/report_notes.md"
} > "$out/RESULTS.md"
