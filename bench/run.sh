#!/usr/bin/env bash
# Measures the cost of a sensor run against the simulated controller and
# writes bench/RESULTS.md with its plot.
#   bash bench/run.sh [--quick] [--build DIR]
# Full: N = 10, 50, 100, 200, 400 blocks, answer delays of 0, 200 and 1000 µs,
# 11 rounds each, with the node-snap7 peer (installed and built on first use).
# --quick: N = 10 and 100, 1 round, the peer only if it is already built; its
# report goes to the build folder. Nothing about timing is asserted. With CI
# set, our code's warnings are errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
here="$root/bench"

quick=0
build="$root/build-bench"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --build) build="$(realpath -m "${2:?--build needs a folder}")"; shift ;;
    *) echo "usage: bench/run.sh [--quick] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done

if [ "$quick" = 1 ]; then
  block_counts=(10 100); delays=(0 200 1000); rounds=1
  report_dir="$build/bench/quick-report"
else
  block_counts=(10 50 100 200 400); delays=(0 200 1000); rounds=11
  report_dir="$here"
fi
# The simulated controller: one of the addresses kept for benchmarks.
address=127.0.0.51
pdu=480
# The simulator and the timed programs run at a real-time priority when the
# system allows it, so that other work on a shared machine does not decide
# how soon they wake; they sleep through most of a run.
realtime=()
if chrt -f 10 true 2>/dev/null; then realtime=(chrt -f 10); fi

bash "$root/tools/setup.sh"
if ! command -v gnuplot >/dev/null; then
  echo "bench: installing gnuplot-nox"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends gnuplot-nox >/dev/null
fi

cmake -S "$root" -B "$build" -DMORVASET_BENCH=ON -DMORVASET_WERROR="${CI:+ON}" >/dev/null
cmake --build "$build" -j2 --target morvaset morvaset_capture_program morvaset_stock_snap7 bare_client empty_program bench_timer s7sim
bin="$build/bench"

# The peer: node-snap7 in the build folder, its addon built offline.
peer_modules="$build/bench/node_peer/node_modules"
peer_addon="$peer_modules/node-snap7/build/Release/node_snap7.node"
if [ ! -f "$peer_addon" ] && [ "$quick" = 0 ]; then
  bash "$here/node_peer/install.sh" "$build/bench/node_peer"
fi
peer=()
if [ -f "$peer_addon" ]; then
  export NODE_PATH="$peer_modules"
  peer=(-- node "$here/node_peer/inventory.js" "$address")
else
  echo "bench: node-snap7 peer not built, left out"
fi

work="$build/bench/work"
rm -rf "$work"
mkdir -p "$work" "$report_dir"
# The block channels alone: the summary channels, on by default, are left out.
printf 'Summary=Off\r\n' > "$work/Morvaset.ini"
printf 'IP-Addr....: %s\r\nSPS-Rack...: 0\r\nSPS-Slot...: 2\r\n' "$address" > "$work/A.Prf"

sim_pid=""
stop_simulator() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
  fi
}
trap stop_simulator EXIT

# launch_simulator CONF [s7sim options...]: the simulated controller of the
# configuration, once it is ready.
launch_simulator() {
  "${realtime[@]}" "$build/tools/s7sim/s7sim" "${@:2}" "$1" > "$work/s7sim.out" 2>&1 &
  sim_pid=$!
  for _ in $(seq 200); do
    if grep -q ready "$work/s7sim.out"; then return 0; fi
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
  done
  cat "$work/s7sim.out" >&2
  echo "bench: the simulated controller did not start" >&2
  exit 1
}

# start_simulator BLOCKS DELAY_US [s7sim options...]
start_simulator() {
  local conf="$work/controller.conf"
  {
    echo "address $address"
    echo "pdu $pdu"
    echo "clock 2026-12-15 10:30:45"
    echo "blocks DB 1 $1 \"HEADER\" \"FAMILY\" \"AUTHOR\""
    if [ "$2" -gt 0 ]; then echo "fault delay-us $2"; fi
  } > "$conf"
  launch_simulator "$conf" "${@:3}"
}

# The request round trips of a run with BLOCKS blocks, counted on the wire
# into $trips: every segment with data from the client is a request the
# client waits for, the TCP handshake one more.
count_round_trips() {
  start_simulator "$1" 0 --pcap "$work/run.pcap"
  "$bin/bare_client" "$address"
  stop_simulator
  trips=$(( $(tshark -r "$work/run.pcap" -Y "tcp.dstport == 102 && tcp.len > 0" 2>/dev/null | wc -l) + 1 ))
}

# check_sensor_output PROGRAM PROFILE BLOCKS UNIT: the sensor's document
# must hold one channel per block, each with the unit, and no error.
check_sensor_output() {
  local document channels units
  document="$(cd "$work" && "$1" "$2" DB,)"
  channels="$(grep -c "<Result>" <<< "$document" || true)"
  units="$(grep -c "<CustomUnit>$4</CustomUnit>" <<< "$document" || true)"
  if [ "$channels" != "$3" ] || [ "$units" != "$3" ] || grep -q "<Error>" <<< "$document"; then
    echo "$document" >&2
    echo "bench: $1 $2 did not list $3 blocks as $4 without error" >&2
    exit 1
  fi
}

# The profile that describes and fingerprints all BLOCKS blocks, as the
# capture takes it: each block then costs its one block information read
# for the check instead of for its header texts.
fingerprinted_profile() {
  [ -f "$work/F$1.Prf" ] || (cd "$work" && "$build/src/morvaset-capture" A.Prf DB -o "F$1.Prf" 2>/dev/null)
  echo "F$1.Prf"
}

results="$work/results.tsv"
echo -e "delay_us\tblocks\ttrips\tsensor_us\tsensor_cpu_us\tsensor_rss_kib\tstock_us\tbare_us\tbare_cpu_us\tstart_us\tpeer_us\tprinted_us\tprinted_cpu_us" > "$results"
declare -A trips_of
for n in "${block_counts[@]}"; do
  count_round_trips "$n"
  trips_of[$n]=$trips
done
for d in "${delays[@]}"; do
  for n in "${block_counts[@]}"; do
    start_simulator "$n" "$d"
    printed="$(fingerprinted_profile "$n")"
    check_sensor_output "$build/src/morvaset" A.Prf "$n" "New..."
    check_sensor_output "$bin/morvaset_stock_snap7" A.Prf "$n" "New..."
    check_sensor_output "$build/src/morvaset" "$printed" "$n" "(Done)"
    timed="$(cd "$work" && "${realtime[@]}" "$bin/bench_timer" "$rounds" \
      -- "$build/src/morvaset" "$printed" DB, \
      -- "$build/src/morvaset" A.Prf DB, \
      -- "$bin/morvaset_stock_snap7" A.Prf DB, \
      -- "$bin/bare_client" "$address" \
      -- "$bin/empty_program" \
      "${peer[@]}")"
    stop_simulator
    mapfile -t figures <<< "$timed"
    read -r printed_us printed_cpu_us _ <<< "${figures[0]}"
    read -r sensor_us sensor_cpu_us sensor_rss <<< "${figures[1]}"
    read -r stock_us _ <<< "${figures[2]}"
    read -r bare_us bare_cpu_us _ <<< "${figures[3]}"
    read -r start_us _ <<< "${figures[4]}"
    peer_us="-"
    if [ "${#figures[@]}" -gt 5 ]; then read -r peer_us _ <<< "${figures[5]}"; fi
    echo -e "$d\t$n\t${trips_of[$n]}\t$sensor_us\t$sensor_cpu_us\t$sensor_rss\t$stock_us\t$bare_us\t$bare_cpu_us\t$start_us\t$peer_us\t$printed_us\t$printed_cpu_us" \
      | tee -a "$results"
  done
done

# Uploading and hashing code blocks: N functions of 200 to 4000 bytes of
# code (a quarter each of 200, 800, 2000 and 4000), their profile captured
# with --hash, against the bare client making the same information reads
# and uploads. The telegrams per block are counted on the wire.
hash_counts=(10 50 100)
if [ "$quick" = 1 ]; then hash_counts=(10); fi
start_code_simulator() {
  local conf="$work/code.conf" quarter=$(($1 / 4)) first=1 size
  {
    echo "address $address"
    echo "pdu $pdu"
    echo "clock 2026-12-15 10:30:45"
    for size in 200 800 2000 4000; do
      last=$((size == 4000 ? $1 : first + quarter - 1))
      echo "blocks FC $first $last \"CODE\" \"FAMILY\" \"AUTHOR\" mc7=$size load=$((size + 120))"
      first=$((last + 1))
    done
    if [ "$2" -gt 0 ]; then echo "fault delay-us $2"; fi
  } > "$conf"
  launch_simulator "$conf" "${@:3}"
}
hash_results="$work/hash_results.tsv"
echo -e "delay_us\tblocks\ttelegrams_per_block\tsensor_us\tsensor_cpu_us\tbare_us\tbare_cpu_us\tchanged_us" > "$hash_results"
declare -A telegrams_of
for n in "${hash_counts[@]}"; do
  start_code_simulator "$n" 0 --pcap "$work/code.pcap"
  (cd "$work" && "$build/src/morvaset-capture" A.Prf FC --hash -o "H$n.Prf" 2>/dev/null)
  stop_simulator
  start_code_simulator "$n" 0 --pcap "$work/code.pcap"
  "$bin/bare_client" "$address" upload
  stop_simulator
  # The block's information and its upload: the requests after the five
  # before them (ISO connection, S7 set-up, clock, block counts, one list
  # telegram for up to 113 numbers).
  requests=$(tshark -r "$work/code.pcap" -Y "tcp.dstport == 102 && tcp.len > 0" 2>/dev/null | wc -l)
  telegrams_of[$n]=$(awk -v r="$requests" -v n="$n" 'BEGIN { printf "%.1f", (r - 5) / n }')
  # Every hash another: every block looks changed, and is uploaded a second
  # time before it is reported so.
  sed 's/hash [0-9a-f]\{64\}/hash '"$(printf '0%.0s' {1..64})"'/' "$work/H$n.Prf" > "$work/C$n.Prf"
done
for d in "${delays[@]}"; do
  for n in "${hash_counts[@]}"; do
    start_code_simulator "$n" "$d"
    document="$(cd "$work" && "$build/src/morvaset" "H$n.Prf" FC,)"
    if [ "$(grep -c "<CustomUnit>(Done)</CustomUnit>" <<< "$document")" != "$n" ] || grep -q "<Error>" <<< "$document" \
      || [ "$(grep -c ", upload-hash " "$work/H$n.Prf")" != "$n" ]; then
      echo "$document" >&2
      echo "bench: the hashed profile of $n functions did not scan clean" >&2
      exit 1
    fi
    document="$(cd "$work" && "$build/src/morvaset" "C$n.Prf" FC,)"
    if [ "$(grep -c "<CustomUnit>Changed!</CustomUnit>" <<< "$document")" != "$n" ] || grep -q "<Error>" <<< "$document"; then
      echo "$document" >&2
      echo "bench: the profile of $n functions with other hashes did not scan changed" >&2
      exit 1
    fi
    timed="$(cd "$work" && "${realtime[@]}" "$bin/bench_timer" "$rounds" \
      -- "$build/src/morvaset" "H$n.Prf" FC, \
      -- "$bin/bare_client" "$address" upload \
      -- "$build/src/morvaset" "C$n.Prf" FC,)"
    stop_simulator
    mapfile -t figures <<< "$timed"
    read -r hashed_us hashed_cpu_us _ <<< "${figures[0]}"
    read -r bare_us bare_cpu_us _ <<< "${figures[1]}"
    read -r changed_us _ <<< "${figures[2]}"
    echo -e "$d\t$n\t${telegrams_of[$n]}\t$hashed_us\t$hashed_cpu_us\t$bare_us\t$bare_cpu_us\t$changed_us" | tee -a "$hash_results"
  done
done

bash "$here/report.sh" "$results" "$rounds" "$report_dir" "$hash_results"
echo "bench: report in $report_dir/RESULTS.md"
