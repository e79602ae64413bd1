# The tables of RESULTS.md from run.sh's figures (tab-separated, a header
# line, then: delay_us blocks trips sensor_us sensor_cpu_us sensor_rss_kib
# stock_us bare_us bare_cpu_us start_us peer_us printed_us printed_cpu_us;
# peer_us is "-" when the peer was not run; printed_* are the sensor's run
# with a profile that describes and fingerprints every block).

# The protocol's limit of a row: its round trips' delays and a process start.
function limit_us(i) { return trips[i] * delay[i] + start[i] }

# A row per delay and N of a run's times against the bare client's; answers
# the largest wall-time ratio at a delay of min_delay µs and more.
function rows_against_bare(time, cpu, min_delay,   i, worst) {
  worst = 0
  for (i = 1; i <= rows; i++) {
    if (delay[i] >= min_delay && time[i] / bare[i] > worst) worst = time[i] / bare[i]
    printf "| %d | %d | %s | %s | %s | %s | %s | %s |\n", delay[i], blocks[i], ms(time[i]), ms(bare[i]),
           ratio(time[i], bare[i]), ms(cpu[i]), ms(bare_cpu[i]), ratio(cpu[i], bare_cpu[i])
  }
  return worst
}

# The row of the same delay with the next smaller block count, 0 if none.
function smaller_row(i,   j, found) {
  found = 0
  for (j = 1; j <= rows; j++) {
    if (delay[j] == delay[i] && blocks[j] < blocks[i] && (!found || blocks[j] > blocks[found])) found = j
  }
  return found
}

NR > 1 {
  rows++
  delay[rows] = $1; blocks[rows] = $2; trips[rows] = $3
  sensor[rows] = $4; sensor_cpu[rows] = $5; rss[rows] = $6; stock[rows] = $7
  bare[rows] = $8; bare_cpu[rows] = $9; start[rows] = $10; peer[rows] = $11
  printed[rows] = $12; printed_cpu[rows] = $13
}

END {
  section("The sensor against a bare client",
          "The bare client (`bench/bare_client.cpp`) makes the sensor's Snap7 calls in the same order and writes nothing.\n" \
          "The processor times (user and system) show each program's own work apart from the waits.\n" \
          "Goal: sensor ÷ bare client at most 1.10 at every N and D (wall time).",
          "D (µs) | N | sensor (ms) | bare client (ms) | sensor ÷ bare | sensor CPU (ms) | bare CPU (ms) | CPU ratio")
  worst = rows_against_bare(sensor, sensor_cpu, 0)
  printf "\nLargest ratio %.2f: goal %s.\n\n", worst, verdict(worst <= 1.10)

  section("The sensor checking every block's fingerprint",
          "The profile describes every block and holds its fingerprint line, as `morvaset-capture` takes them, so the sensor\n" \
          "reads each block's information to compare it instead of for its header texts: the same calls as the bare client.\n" \
          "Goal: sensor ÷ bare client at most 1.10 for D of 200 µs and more (wall time).",
          "D (µs) | N | sensor, fingerprints (ms) | bare client (ms) | sensor ÷ bare | sensor CPU (ms) | bare CPU (ms) | CPU ratio")
  worst = rows_against_bare(printed, printed_cpu, 200)
  printf "\nLargest ratio at D ≥ 200 µs %.2f: goal %s.\n\n", worst, verdict(worst <= 1.10)

  section("The protocol's limit",
          "The limit is the run's request round trips × D plus the start of a process (`bench/empty_program.cpp`).\n" \
          "Round trips are counted on the wire, in a capture of one run: TCP handshake, ISO connection, S7 set-up,\n" \
          "block counts, one per telegram of block numbers, clock, one per block information.\n" \
          "The bare client's own ratio shows what the limit leaves out: the work of client, simulator and kernel per round trip.\n" \
          "The stock columns are the same sensor linked with Snap7 as published, which waits for each answer in 1 ms sleeps.\n" \
          "Goal: sensor ÷ limit at most 1.2 for D of 200 µs and more.",
          "D (µs) | N | round trips | process start (ms) | limit (ms) | sensor (ms) | sensor ÷ limit | bare ÷ limit | " \
          "sensor, stock Snap7 (ms) | stock ÷ limit")
  worst = 0
  for (i = 1; i <= rows; i++) {
    if (delay[i] >= 200 && sensor[i] / limit_us(i) > worst) worst = sensor[i] / limit_us(i)
    printf "| %d | %d | %d | %s | %s | %s | %s | %s | %s | %s |\n", delay[i], blocks[i], trips[i], ms(start[i]),
           ms(limit_us(i)), ms(sensor[i]), ratio(sensor[i], limit_us(i)), ratio(bare[i], limit_us(i)), ms(stock[i]),
           ratio(stock[i], limit_us(i))
  }
  printf "\nLargest ratio at D ≥ 200 µs %.2f: goal %s.\n\n", worst, verdict(worst <= 1.2)

  section("A peer: node-snap7",
          "`bench/node_peer/inventory.js` makes the same inventory with node-snap7 1.0.9 (Snap7 as published, inside Node.js)\n" \
          "and prints one line per block.",
          "D (µs) | N | node-snap7 (ms) | sensor (ms) | sensor ÷ peer")
  for (i = 1; i <= rows; i++) {
    if (peer[i] == "-") printf "| %d | %d | not run | %s | - |\n", delay[i], blocks[i], ms(sensor[i])
    else printf "| %d | %d | %s | %s | %s |\n", delay[i], blocks[i], ms(peer[i]), ms(sensor[i]), ratio(sensor[i], peer[i])
  }
  print ""

  section("Scaling",
          "Cost per block: the time added per block since the next smaller N; a linear cost keeps it level across N.\n" \
          "Goal: cost linear in N, peak resident set of the sensor at most 5 MiB (5120 KiB).",
          "D (µs) | N | sensor (ms) | cost per block (µs) | peak RSS (KiB)")
  peak = 0
  for (i = 1; i <= rows; i++) {
    if (rss[i] > peak) peak = rss[i]
    j = smaller_row(i)
    step = j ? sprintf("%.1f", (sensor[i] - sensor[j]) / (blocks[i] - blocks[j])) : "-"
    printf "| %d | %d | %s | %s | %d |\n", delay[i], blocks[i], ms(sensor[i]), step, rss[i]
  }
  printf "\nLargest peak RSS %d KiB: goal %s.\n", peak, verdict(peak <= 5120)
}
