#!/usr/bin/env bash
# The sensor's real job in one command: builds the sensor and the simulated
# controller into build/ (nothing else: the tests are left unbuilt), starts
# the simulator with sample/controllers/demo.conf (127.0.0.11, port 102),
# runs the sensor with sample/profiles/Demo.Prf for the organisation blocks
# in a temporary home directory, prints the result document and the trace,
# and stops the simulator. Run as root: port 102 is a privileged port.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh --build-only

work="$(mktemp -d)"
simulator=""
stop() {
  if [ -n "$simulator" ]; then
    kill "$simulator" 2>/dev/null || true
    wait "$simulator" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT

echo "demo: building into build/ (log: build/demo-build.log)"
mkdir -p build
if ! { cmake -S . -B build && cmake --build build -j2 --target morvaset s7sim; } >build/demo-build.log 2>&1; then
  tail -n 30 build/demo-build.log
  echo "demo: the build failed" >&2
  exit 1
fi

echo "demo: starting the simulated controller (sample/controllers/demo.conf)"
build/tools/s7sim/s7sim sample/controllers/demo.conf >"$work/s7sim.out" 2>&1 &
simulator=$!
# It says "ready" once it listens; it exits at once when it cannot.
for _ in $(seq 100); do
  grep -qx ready "$work/s7sim.out" && break
  if ! kill -0 "$simulator" 2>/dev/null; then
    cat "$work/s7sim.out" >&2
    echo "demo: the simulator did not start (port 102 needs root; is another one running?)" >&2
    simulator=""
    exit 1
  fi
  sleep 0.1
done
grep -qx ready "$work/s7sim.out" || { echo "demo: the simulator did not get ready" >&2; exit 1; }

home="$work/home"
mkdir "$home"
: >"$home/Morvaset.ini"
cp sample/profiles/Demo.Prf "$home/"

echo
echo "=== morvaset Demo.Prf OB, Profiler.Prf: the result document"
(cd "$home" && "$root/build/src/morvaset" Demo.Prf OB, Profiler.Prf) || echo "(exit status $?)"
echo
echo "=== Profiler.Trc: the trace"
cat "$home/Profiler.Trc"
