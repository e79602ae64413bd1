#!/usr/bin/env bash
# Turns a capture of the simulated controller (s7sim --pcap) into a seed of
# the controller_answers_fuzz target: for each request of the client, the
# controller's bytes up to the next request as one piece, a big-endian
# 16-bit length before it. Needs tshark and xxd.
# Usage: tools/fuzz_answer_seed.sh CAPTURE.pcap SEED_FILE
set -euo pipefail
capture="${1:?usage: fuzz_answer_seed.sh CAPTURE.pcap SEED_FILE}"
seed="${2:?usage: fuzz_answer_seed.sh CAPTURE.pcap SEED_FILE}"
controller_port=102

tshark -r "$capture" -T fields -e tcp.srcport -e tcp.payload |
  awk -F '\t' -v port="$controller_port" '
    function flush() { if (started) printf "%04x%s", length(piece) / 2, piece; piece = "" }
    $2 == "" { next }
    $1 != port { flush(); started = 1; next }
    { piece = piece $2 }
    END { flush() }' |
  xxd -r -p > "$seed"
