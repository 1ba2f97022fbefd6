#!/usr/bin/env bash
# Builds everything and runs all tests: a Release build (build/release), then a Debug
# build under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan). Every
# configure names every option, so each folder always builds what it says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DPQ71_BUILD_TESTS=ON -DPQ71_BUILD_BENCH=ON -DPQ71_SANITIZE=OFF -DPQ71_FUZZ=OFF >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 600

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug \
  -DPQ71_BUILD_TESTS=ON -DPQ71_BUILD_BENCH=OFF -DPQ71_SANITIZE=ON -DPQ71_FUZZ=OFF >/dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900

# The fuzz targets, each for a bounded time on its seed corpus.
scripts/fuzz.sh
