#!/usr/bin/env bash
# The libFuzzer targets of fuzz/, built with clang-14 (ASan and UBSan).
#   tools/fuzz.sh                  replays every target's seed corpus once (a regression run, seconds)
#                                  in build-asan, the -O0 sanitizer build of tools/sanitize.sh, where
#                                  the libraries a target links are instrumented too
#   tools/fuzz.sh TARGET SECONDS [JOBS]
#                                  fuzzes one target (e.g. fuzz_nrbf) for that long on JOBS processes,
#                                  optimised, in build-fuzz; new inputs go to build-fuzz/corpus/TARGET,
#                                  crashes to build-fuzz/crashes/
# The seeds in fuzz/corpus/NAME (NAME is the target without "fuzz_") are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
targets=()
for source in fuzz/*Fuzz.cpp; do
  targets+=("$(sed -n 's/^hauler_fuzzer(\(fuzz_[a-z_]*\) '"$(basename "$source")"'.*/\1/p' fuzz/CMakeLists.txt)")
done
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
if [ $# -eq 0 ]; then
  tools/sanitize.sh asan-build "${targets[@]}"
  for t in "${targets[@]}"; do
    seeds="fuzz/corpus/${t#fuzz_}"
    [ -d "$seeds" ] || { echo "fuzz: $t has no seed corpus in $seeds"; exit 1; }
    # -runs=0 runs every seed once and stops; a crash or leak fails the run.
    build-asan/fuzz/"$t" -runs=0 "$seeds" >"build-asan/$t.replay.log" 2>&1 ||
      { tail -40 "build-asan/$t.replay.log"; echo "fuzz: $t failed on its seeds"; exit 1; }
    echo "fuzz: $t replayed $(find "$seeds" -type f | wc -l) seeds"
  done
  exit 0
fi
target="$1" seconds="$2" jobs="${3:-1}"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULER_FUZZ=ON \
  -DHAULER_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "$target"
mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
# Each job reports its executions in its own log (fuzz-N.log); the sum is the run's total.
build-fuzz/fuzz/"$target" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -rss_limit_mb=4096 \
  -artifact_prefix="build-fuzz/crashes/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/${target#fuzz_}"
