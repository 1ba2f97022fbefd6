#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 30) on its
# seed corpus. A crash, leak, sanitizer report, hang over 1 s or memory over 256 MB
# fails the run and leaves the input in build/fuzz/findings/.
#   scripts/fuzz.sh                 all targets, 30 s each
#   FUZZ_SECONDS=600 scripts/fuzz.sh fuzz_datafile   one target for longer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPQ71_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd build/fuzz/bin && ls fuzz_* 2>/dev/null)
fi
mkdir -p build/fuzz/findings
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"
  mkdir -p "$work"
  echo "== $t for ${seconds}s"
  # AddressSanitizer keeps 256 MB of freed memory by default, which alone would pass the
  # 256 MB limit: keep less, so the limit measures the target's own memory.
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_LOGGING_RULES="*.warning=false" \
    "build/fuzz/bin/$t" "$work" "tests/fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -malloc_limit_mb=256 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" 2>&1 \
    | grep -E '^(#[0-9]+ +DONE|==[0-9]+==|SUMMARY|stat::number_of_executed_units|.*(crash|leak|timeout|oom)-)' || true
  if ls build/fuzz/findings/"$t"-* >/dev/null 2>&1; then
    echo "$t found a fault: $(ls build/fuzz/findings/"$t"-*)"
    exit 1
  fi
done
