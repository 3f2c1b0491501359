#!/usr/bin/env bash
# Draws the pictures of the manual and the tutorial (data/Manual/images/*.png) from the
# program's own windows with the example chiller open, on a virtual display (Xvfb), in
# fresh settings so that no one's own inputs show. Needs a configured build folder
# (BUILD_DIR, default build/); builds the one helper program it needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$root/data/Manual/images"
cmake --build "$build" --target kv_help_shots kv_data >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/program" "$scratch/data" "$scratch/settings" "$scratch/home" "$out"
cp -r "$build/share/kelvista/." "$scratch/program/"
cp -r "$build/share/kelvista/." "$scratch/data/"
export KELVISTA_PROGRAM_DIR="$scratch/program" KELVISTA_DATA_DIR="$scratch/data"
export KELVISTA_SETTINGS_DIR="$scratch/settings" HOME="$scratch/home" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/kv_help_shots" "$root/examples/chiller-fruit.kvd" "$out"

# The pictures ship with the program: each stays small.
status=0
for f in "$out"/*.png; do
  size=$(stat -c %s "$f")
  printf '%-40s %7d bytes\n' "${f#"$root"/}" "$size"
  if (( size >= 100000 )); then echo "too large: $f" >&2; status=1; fi
done
exit $status
