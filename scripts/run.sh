#!/usr/bin/env bash
# Sets up, builds and runs the program. Arguments go to the program.
# Without a display, the desktop program cannot start: the command-line tool
# solves a new project instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
BUILD_DIR="$build" bash "$root/scripts/build.sh" >&2
if [[ -x "$build/bin/kelvista" && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
  exec "$build/bin/kelvista" "$@"
fi
if [[ $# -eq 0 ]]; then set -- solve --new; fi
exec "$build/bin/kelvista-cli" "$@"
