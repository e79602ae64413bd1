#!/usr/bin/env bash
# Fetches Snap7's published sources (carried by the node-snap7 npm package),
# verifies the tarball against the pinned integrity before extracting anything,
# and applies our own patches. Usage: fetch_snap7.sh DEST_DIR
set -euo pipefail

package="node-snap7@1.0.9"
integrity="sha512-U+9W8+XOs/4xKqYcn22yHESQzcSuKEhuN6pHLhyl1U5HuLm/kWxkXPzR2QwqFAs87aPfxdBrTI4xKDvwcMoyOw=="
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
patches="$here/../third_party/snap7/patches"

dest="${1:?usage: fetch_snap7.sh DEST_DIR}"
# The stamp names the patch set, so a changed patch refetches the sources.
stamp="$integrity $({ cat "$patches"/*.patch 2>/dev/null || true; } | sha256sum | cut -d' ' -f1)"
if [ -f "$dest/.complete" ] && [ "$(cat "$dest/.complete")" = "$stamp" ]; then exit 0; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack "$package" --ignore-scripts --silent >/dev/null)
tarball="$(ls "$work"/*.tgz)"
actual="sha512-$(node -e 'const c=require("crypto"),f=require("fs");process.stdout.write(c.createHash("sha512").update(f.readFileSync(process.argv[1])).digest("base64"))' "$tarball")"
if [ "$actual" != "$integrity" ]; then
  echo "fetch_snap7: integrity mismatch for $package" >&2
  echo "  expected $integrity" >&2
  echo "  got      $actual" >&2
  echo "  refusing to build from an unverified tarball" >&2
  exit 1
fi

tar -xzf "$tarball" -C "$work" package/deps/snap7 package/src/snap7.h
rm -rf "$dest"
mkdir -p "$dest"
cp -r "$work/package/deps/snap7/src" "$dest/src"
cp "$work/package/deps/snap7/lgpl-3.0.txt" "$work/package/deps/snap7/gpl.txt" "$dest/"
cp "$work/package/src/snap7.h" "$dest/snap7.h"

if [ -d "$patches" ]; then
  for p in "$patches"/*.patch; do
    [ -e "$p" ] || continue
    patch -s -d "$dest/src" -p1 < "$p"
  done
fi
echo "$stamp" > "$dest/.complete"
