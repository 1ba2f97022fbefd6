#!/usr/bin/env bash
# Builds everything and runs all tests: a Release build, then a Debug build under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 600

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPQ71_SANITIZE=ON -DPQ71_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900

# The fuzz targets, each for a bounded time on its seed corpus.
scripts/fuzz.sh
