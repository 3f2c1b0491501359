#!/usr/bin/env bash
# Builds the Qt-free layers and kelvista-cli with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/) and runs their tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"
# The build folder is not part of the key (it differs between work trees; only the
# debug info's compile folder is affected).
export CCACHE_NOHASHDIR=1
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKV_GUI=OFF -DKV_BENCH=OFF -DKV_SANITIZE=ON -DKV_WERROR=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j"$(nproc)" --timeout 900
