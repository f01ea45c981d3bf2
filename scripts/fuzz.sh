#!/bin/sh
# Builds the fuzz targets of the state restore and the settings reader with clang, libFuzzer and
# the address and undefined-behaviour sanitizers, and runs each for a bounded time over the seed
# corpus in tests/fuzz/corpus. Exits non-zero when a target finds a crash; the input that caused
# it is left in <build>/artifacts.
#
#   scripts/fuzz.sh [seconds per target]      (default 30)
#   TARVIK_FUZZ_BUILD_DIR   build folder      (default build-fuzz in the repository)
#   TARVIK_FUZZ_CXX         clang++ to use    (default clang++-14, else clang++)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${TARVIK_FUZZ_BUILD_DIR:-$root/build-fuzz}

cxx=${TARVIK_FUZZ_CXX:-}
if [ -z "$cxx" ]; then
    if command -v clang++-14 >/dev/null 2>&1; then cxx=clang++-14; else cxx=clang++; fi
fi
cc=$(echo "$cxx" | sed 's/clang++/clang/')

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" --target tarvik_state_fuzzer tarvik_settings_fuzzer

mkdir -p "$build/artifacts"
for target in state settings; do
    # New inputs go to the build folder's corpus; the seeds in the repository stay as they are.
    work="$build/corpus/$target"
    mkdir -p "$work"
    echo "fuzzing $target for $seconds s"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/tarvik_${target}_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$work" "$root/tests/fuzz/corpus/$target"
done
