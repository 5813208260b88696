#!/usr/bin/env bash
# What CI does with the fuzz targets, so none of them rots: builds each one and runs it from its
# seed inputs for a few seconds ($ORLAVIK_FUZZ_CHECK_SECONDS, 5 by default). Fails on a crash
# or a disagreement; exits with 77 (skipped) when there is no clang to build them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORLAVIK_BUILD_DIR:-$root/build}"
"$root/scripts/fuzz-build.sh"
cd "$build/fuzz"
for target in tds_fuzz prepared_fuzz tsql_fuzz; do
  work="check/$target"
  rm -rf "$work"
  mkdir -p "$work/seeds" "$work/corpus"
  ORLAVIK_FUZZ_SEEDS="$work/seeds" "./$target" -runs=0 "$work/seeds" >"$work/log" 2>&1
  if ! "./$target" -seed=1 -max_total_time="${ORLAVIK_FUZZ_CHECK_SECONDS:-5}" -timeout=10 -rss_limit_mb=4096 \
       -max_len=65536 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$work/seeds" >>"$work/log" 2>&1; then
    tail -n 60 "$work/log" >&2
    echo "$target failed; its inputs are in $build/fuzz/$work/" >&2
    exit 1
  fi
  echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | grep -o '[0-9]*$') runs from its seeds"
done
