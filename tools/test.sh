#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Most tests wait on servers, time-outs and the driver more than they compute: two more at once than
# there are cores keeps a small machine busy (on two cores the suite takes half the time).
ctest --test-dir build --output-on-failure -j "$(($(nproc) + 2))" --timeout 600
