#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/: libraries with coverage feedback,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for SECONDS on a scratch
# copy of its seed corpus (fuzz/corpus/<target>/, which stays unchanged). Prints per target
# the executions, the coverage (cov/ft of libFuzzer's last line) and the findings.
# FUZZ_BUILD_DIR overrides the build folder, FUZZ_JOBS the build's parallel jobs (default 2).
set -euo pipefail
if [[ $# -ne 1 || ! "$1" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 SECONDS (seconds per target, a whole number above 0)" >&2
  exit 2
fi
seconds="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-2}"
targets=(kv_fuzz_ini kv_fuzz_kvd_values kv_fuzz_kvd_file kv_fuzz_xml_file kv_fuzz_xml_project
  kv_fuzz_box_template kv_fuzz_world_locations)

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"
# The build folder is not part of the key (it differs between work trees; only the
# debug info's compile folder is affected).
export CCACHE_NOHASHDIR=1
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKV_GUI=OFF -DKV_BENCH=OFF -DKV_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kv-fuzz.XXXXXX")"
echo "Scratch folder (corpora, logs, findings; removed when nothing is found): $scratch"
# The project reader finds composition.dat here; without it composites are simply missing.
export KV_FUZZ_DATA_DIR="$root/data"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

report=()
for target in "${targets[@]}"; do
  work="$scratch/$target"
  mkdir -p "$work/corpus" "$work/findings"
  cp -R "$root/fuzz/corpus/$target/." "$work/corpus/"
  echo "Running $target for $seconds s ..."
  # A finding stops libFuzzer with a non-zero exit; the findings count below tells.
  "$build/bin/$target" "$work/corpus" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/findings/" >"$work/log.txt" 2>&1 || true
  execs="$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$work/log.txt" | tail -n 1)"
  cov="$(grep -o 'cov: [0-9]*' "$work/log.txt" | tail -n 1 | cut -d' ' -f2)"
  ft="$(grep -o 'ft: [0-9]*' "$work/log.txt" | tail -n 1 | cut -d' ' -f2)"
  findings="$(find "$work/findings" -type f | wc -l)"
  report+=("$(printf '%-22s %12s %8s %8s %9s' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
    "$findings")")
done

printf '%-22s %12s %8s %8s %9s\n' target executions cov ft findings
printf '%s\n' "${report[@]}"
found="$(find "$scratch" -path '*/findings/*' -type f | wc -l)"
if [[ "$found" -gt 0 ]]; then
  echo "Findings (reproduce with $build/bin/<target> <file>; logs beside them):"
  find "$scratch" -path '*/findings/*' -type f
  exit 1
fi
rm -rf "$scratch"
