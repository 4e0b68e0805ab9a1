#!/usr/bin/env bash
# The test suite under the sanitizers.
#   tools/sanitize.sh asan       the engine, kit, game and tool unit tests built at -O0 with
#                                AddressSanitizer and UBSan (clang-14), in build-asan (CI runs it);
#                                -O0 also shows faults that inlining hides, such as two classes of
#                                one name. It leaves out the autopilot's drives of whole levels
#                                (minutes each at -O0), which the optimised suite runs. The fuzz
#                                targets are built there too, on the same instrumented libraries,
#                                and tools/fuzz.sh replays their seeds in that build
#   tools/sanitize.sh asan-all   the whole suite in that build: scenarios, command-line and tool
#                                tests and the level drives too (by hand)
#   tools/sanitize.sh asan-build [TARGET...]
#                                only builds build-asan (those targets, or everything)
#   tools/sanitize.sh tsan       the parts that run on threads of their own (test_threads: the HTTP
#                                worker, the video decoder, the main-thread queue, the SDK stand-ins'
#                                callbacks) under ThreadSanitizer, in build-tsan (CI runs it)
#   tools/sanitize.sh tsan-all   every engine, kit and game unit test under ThreadSanitizer (by
#                                hand: it needs a ThreadSanitizer build of the whole game)
# Extra arguments go to ctest (asan) or to the test binaries (tsan, tsan-all), e.g. -R NAME or
# --gtest_filter=NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Leaks are not checked: the GL driver leaks at every context and is unloaded before the report,
# so its frames can be neither named nor suppressed without the slow unwinder (a suite many times
# longer).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:detect_stack_use_after_return=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
mode="${1:-}"
shift || true
# Benchmarks measure optimised code only, so the sanitizer builds leave them out. Line tables are
# all the debug information the sanitizers' reports need, and much cheaper to compile and link.
asan_build() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O0 -gline-tables-only" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -gline-tables-only" -DHAULER_SANITIZE=ON -DHAULER_FUZZ=ON \
    -DHAULER_BENCH=OFF >/dev/null
  cmake --build build-asan ${1:+--target "$@"}
}
# -O1 is ThreadSanitizer's own advice: fast enough to run, and cheaper to compile than -O2.
tsan_build() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DHAULER_TSAN=ON -DHAULER_BENCH=OFF >/dev/null
  cmake --build build-tsan --target "$@"
}
case "$mode" in
  asan-build)
    asan_build "$@"
    ;;
  asan | asan-all)
    asan_build
    # Unit tests are the ones named Suite.Case.
    only=()
    [ "$mode" = asan ] && only=(-R '[.]' -E '^(AllLevels/AutopilotLevels|FromLevelEight/LaterLevels)[.]')
    # Two more at once than there are cores, as in tools/test.sh: the tests here wait less, but still some.
    ctest --test-dir build-asan --output-on-failure -j "$(($(nproc) + 2))" --timeout 1800 "${only[@]}" "$@"
    ;;
  tsan)
    tsan_build test_threads
    # These measure the decoder's and the server's pace against the wall clock, which the
    # sanitizer slows several times; the optimised suite runs them. A --gtest_filter given after
    # the mode replaces this one.
    paced=VideoPlayerTest.ThePublishedClipPlaysAtItsOwnRate:VideoPlayerTest.TheSoundFollowsPlaybackAndStartsOverWithEachLoop
    paced+=:HttpClientTest.PollDeliversInCompletionOrder
    build-tsan/tests/test_threads --gtest_filter="-$paced" "$@"
    ;;
  tsan-all)
    tsan_build test_engine test_kit test_game hauler kit-server
    for t in engine kit game; do build-tsan/tests/test_$t "$@"; done
    ;;
  *)
    sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
