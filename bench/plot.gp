# Time of a run against the number of blocks, one panel per answer delay.
# Called by report.sh with data, out and delays set; the data file holds
# one block per delay: D, N, sensor, bare client, sensor on stock Snap7,
# limit, peer (milliseconds; NaN when the peer was not run).
set terminal pngcairo size 1500,520 font ",10"
set output out
set multiplot layout 1, words(delays) title "Wall time of one run against the number of blocks"
set key top left
set grid
set xlabel "blocks (N)"
set ylabel "ms"
do for [i = 1:words(delays)] {
  set title sprintf("answer delay %s µs", word(delays, i))
  plot data index (i - 1) using 2:7 with linespoints lw 2 title "node-snap7 peer", \
       data index (i - 1) using 2:5 with linespoints lw 2 dt 2 title "sensor, stock Snap7", \
       data index (i - 1) using 2:3 with linespoints lw 2 title "sensor", \
       data index (i - 1) using 2:4 with linespoints lw 2 title "bare client", \
       data index (i - 1) using 2:6 with lines lw 2 dt 3 lc rgb "black" title "protocol's limit"
}
unset multiplot
