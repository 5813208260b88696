#!/usr/bin/env bash
# Fuzzes one target with libFuzzer: ./scripts/fuzz.sh <tds|prepared|tsql> [seconds, 300 by default]
# [more libFuzzer options]. Builds the targets first (scripts/fuzz-build.sh, which needs a built
# tree and clang). Starts from the target's seed inputs; the corpus grows in build/fuzz/corpus/,
# and crashes, disagreements and slow inputs are written to build/fuzz/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORLAVIK_BUILD_DIR:-$root/build}"
target="${1:?which target: tds, prepared or tsql}_fuzz"
seconds="${2:-300}"
shift $(( $# < 2 ? $# : 2 ))
"$root/scripts/fuzz-build.sh"
cd "$build/fuzz"
mkdir -p "corpus/$target" "seeds/$target"
ORLAVIK_FUZZ_SEEDS="seeds/$target" "./$target" -runs=0 "seeds/$target" >/dev/null 2>&1
exec "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
  -print_final_stats=1 "$@" "corpus/$target" "seeds/$target"
