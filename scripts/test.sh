#!/usr/bin/env bash
# Sets up, builds and runs every test; ctest prints its summary. With CI set
# (CI=true) the build treats compiler warnings as errors (see build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
BUILD_DIR="$build" bash "$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
