#!/usr/bin/env bash
# Installs node-snap7 into DIR/node_modules without running its install
# script (it would try to download a prebuilt addon) and builds the addon
# from its own sources against the installed Node's headers.
#   bash bench/node_peer/install.sh DIR
set -euo pipefail
dir="${1:?usage: install.sh DIR}"
mkdir -p "$dir"
npm install --prefix "$dir" node-snap7@1.0.9 --ignore-scripts --no-audit --no-fund --silent

# npm carries node-gyp; fetch it only when this npm does not.
gyp="$(npm root -g)/npm/node_modules/node-gyp/bin/node-gyp.js"
log="$dir/build.log"
cd "$dir/node_modules/node-snap7"
if [ -f "$gyp" ]; then build=(node "$gyp"); else build=(npx --yes node-gyp); fi
if ! "${build[@]}" rebuild --nodedir=/usr > "$log" 2>&1; then
  tail -n 30 "$log" >&2
  exit 1
fi
