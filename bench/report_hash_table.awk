# The table of uploading and hashing code blocks in RESULTS.md, from run.sh's
# figures (tab-separated, a header line, then: delay_us blocks
# telegrams_per_block sensor_us sensor_cpu_us bare_us bare_cpu_us changed_us).

NR > 1 {
  rows++
  delay[rows] = $1; blocks[rows] = $2; telegrams[rows] = $3
  sensor[rows] = $4; sensor_cpu[rows] = $5; bare[rows] = $6; bare_cpu[rows] = $7; changed[rows] = $8
}

END {
  section("Uploading and hashing code blocks",
          "N functions (FC) with 200, 800, 2000 and 4000 bytes of code, a quarter each, PDU 480; the profile holds every\n" \
          "block's fingerprint line with its code hash (`morvaset-capture --hash`), so the sensor reads each block's\n" \
          "information, uploads its code and hashes it. The bare client makes the same information reads and uploads\n" \
          "and hashes nothing. Telegrams per block: the requests of the information read and the upload (start, one\n" \
          "per slice, end), counted on the wire. Every block changed: the same profile with every hash replaced, so\n" \
          "that each block looks changed and is uploaded a second time before it is reported; its cost against the\n" \
          "scan of the unchanged code (changed ÷ same).\n" \
          "Goal: sensor ÷ bare client at most 1.10 for D of 200 µs and more (wall time).",
          "D (µs) | N | telegrams per block | sensor, code hashes (ms) | bare client (ms) | sensor ÷ bare | " \
          "sensor CPU (ms) | bare CPU (ms) | CPU ratio | every block changed (ms) | changed ÷ same")
  worst = 0
  for (i = 1; i <= rows; i++) {
    if (delay[i] >= 200 && sensor[i] / bare[i] > worst) worst = sensor[i] / bare[i]
    printf "| %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", delay[i], blocks[i], telegrams[i],
           ms(sensor[i]), ms(bare[i]), ratio(sensor[i], bare[i]), ms(sensor_cpu[i]), ms(bare_cpu[i]),
           ratio(sensor_cpu[i], bare_cpu[i]), ms(changed[i]), ratio(changed[i], sensor[i])
  }
  printf "\nLargest ratio at D ≥ 200 µs %.2f: goal %s.\n", worst, verdict(worst <= 1.10)
}
