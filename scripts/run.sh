#!/usr/bin/env bash
# Builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPQ71_BUILD_TESTS=OFF -DPQ71_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target pq71 -j"$(nproc)"
exec build/release/bin/pq71 "$@"
