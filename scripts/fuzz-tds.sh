#!/usr/bin/env bash
# Fuzzes the TDS test endpoint's packet reader, request parsers and sessions with libFuzzer:
# ./scripts/fuzz-tds.sh [seconds, 300 by default] [more libFuzzer options]
# Needs a built tree (./scripts/build.sh) and clang (a developer's tool: apt-get install clang).
# The endpoint's sources are compiled with clang, AddressSanitizer and UBSan; the libraries
# below them come from the build. Crashes and slow inputs are written to build/fuzz/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORLAVIK_BUILD_DIR:-$root/build}"
seconds="${1:-300}"
shift || true
out="$build/fuzz"
mkdir -p "$out/corpus" "$out/seeds"

# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
  $(pkg-config --cflags Qt6Core Qt6Gui Qt6Widgets) -I"$root/src" -I"$root/tests/support" \
  "$root"/tests/support/tds/Tds*.cpp "$root/tests/support/tds/fuzz/TdsFuzz.cpp" \
  "$build/src/suitedb/liborlavik_suitedb.a" "$build/src/data/liborlavik_data.a" \
  "$build/src/platform/liborlavik_platform.a" \
  $(pkg-config --libs Qt6Core Qt6Gui Qt6Widgets) -lsqlite3 -lodbc -o "$out/tds_fuzz"

cd "$out"
ORLAVIK_TDS_SEEDS="$out/seeds" ./tds_fuzz -runs=0 seeds >/dev/null 2>&1
exec ./tds_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
  -print_final_stats=1 "$@" corpus seeds
