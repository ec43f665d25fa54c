#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer; then runs every fuzz target
# for 20 seconds (scripts/fuzz.sh; a crash fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== build (RelWithDebInfo) =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
echo "== tests =="
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_SANITIZE=ON -DTW_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under sanitizers =="
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 900)

echo "== fuzz targets, 20 s each =="
TW_FUZZ_SKIP_DEPS=1 bash scripts/fuzz.sh 20
