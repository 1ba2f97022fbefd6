#!/usr/bin/env bash
# Builds the program (Release) in build/program, a folder of its own, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/program -DCMAKE_BUILD_TYPE=Release \
  -DPQ71_BUILD_TESTS=OFF -DPQ71_BUILD_BENCH=OFF -DPQ71_SANITIZE=OFF -DPQ71_FUZZ=OFF >/dev/null
cmake --build build/program --target pq71 -j"$(nproc)"
exec build/program/bin/pq71 "$@"
