#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 30) on its
# seed corpus. A crash, leak, sanitizer report, hang over 1 s or memory over 256 MB
# fails the run and leaves the input in build/fuzz/findings/. So does a target without
# seeds, one that exits with an error, and one that executes no input.
#   scripts/fuzz.sh                 all targets, 30 s each
#   FUZZ_SECONDS=600 scripts/fuzz.sh fuzz_datafile   one target for longer
# FUZZ_BIN names a folder of targets already built (nothing is built then); FUZZ_SEEDS
# and FUZZ_WORK the seed corpus and the folder of the work corpus and the findings.
# FUZZ_SEED (default 1) fixes the fuzzer's random choices, so a run repeats the same
# inputs in the same order and a slower machine runs a prefix of a faster one's.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
seeds="${FUZZ_SEEDS:-tests/fuzz/corpus}"
work="${FUZZ_WORK:-build/fuzz}"
bin="${FUZZ_BIN:-}"
seed="${FUZZ_SEED:-1}"
if [ -z "$bin" ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPQ71_FUZZ=ON -DPQ71_SANITIZE=OFF -DPQ71_BUILD_TESTS=OFF -DPQ71_BUILD_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j"$(nproc)"
  bin=build/fuzz/bin
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$bin" && ls fuzz_* 2>/dev/null)
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz target in $bin"
  exit 1
fi

mkdir -p "$work/findings"
failed=()
for t in "${targets[@]}"; do
  echo "== $t for ${seconds}s"
  if [ ! -x "$bin/$t" ]; then
    echo "$t: no such target in $bin"
    failed+=("$t")
    continue
  fi
  if [ -z "$(ls -A "$seeds/$t" 2>/dev/null)" ]; then
    echo "$t: no seeds in $seeds/$t"
    failed+=("$t")
    continue
  fi
  mkdir -p "$work/corpus/$t"
  log="$work/$t.log"
  status=0
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_LOGGING_RULES="*.warning=false" \
    "$bin/$t" "$work/corpus/$t" "$seeds/$t" \
      -max_total_time="$seconds" -seed="$seed" -timeout=1 -rss_limit_mb=256 -malloc_limit_mb=256 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$work/findings/$t-" >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +DONE|==[0-9]+==|SUMMARY|ERROR|stat::number_of_executed_units|.*(crash|leak|timeout|oom)-)' "$log" || true
  executed="$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)"
  if ls "$work/findings/$t"-* >/dev/null 2>&1; then
    grep -E 'property broken|^ +#[0-9]+ 0x' "$log" | head -n 25 || true
    echo "$t found a fault: $(ls "$work/findings/$t"-*)"
    failed+=("$t")
  elif [ "$status" -ne 0 ]; then
    echo "$t failed with exit status $status (log: $log)"
    failed+=("$t")
  elif [ -z "$executed" ] || [ "$executed" -eq 0 ]; then
    echo "$t executed no input (log: $log)"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: ${targets[*]}"
