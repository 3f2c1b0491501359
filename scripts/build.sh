#!/usr/bin/env bash
# Sets up the machine (when something is missing), configures and builds.
# BUILD_DIR overrides the build folder (default: build/ in the source tree).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${BUILD_DIR:-$root/build}"
# ccache hits across work trees of the same repository.
export CCACHE_BASEDIR="$root"
# The build folder is not part of the key (it differs between work trees; only the
# debug info's compile folder is affected).
export CCACHE_NOHASHDIR=1
# Under CI (CI set and not "false", as CI services set it) warnings are errors.
werror=OFF
if [[ -n "${CI:-}" && "${CI}" != "false" ]]; then
  werror=ON
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR="$werror" >/dev/null
elif [[ "$werror" == ON ]]; then
  # A build folder configured before keeps its settings; CI turns the errors on in it too.
  cmake -S "$root" -B "$build" -DKV_WERROR=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
