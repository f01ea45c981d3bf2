#!/usr/bin/env bash
# Installs the build packages, builds everything (plug-ins, headless host, tests, benchmarks), runs
# the fuzz targets when scripts/fuzz.sh is present, and runs every test, once more in a build with
# the address and undefined-behaviour sanitizers.
# Run as root, or as a user who may use sudo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="${TARVIK_ROOT}/build-test"
jobs="$(nproc)"

"${TARVIK_ROOT}/scripts/install-deps.sh"

say "Building everything (Release) in ${build}"
as_user cmake -S "${TARVIK_ROOT}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_BENCH=ON -DTARVIK_BUILD_TOOLS=ON
as_user cmake --build "${build}" --parallel "${jobs}"

# The editor tests once more in a debug build: the framework's assertions are on (and logged, so
# that a failed one fails its test) and its leak detector reports objects left at exit. Only the
# editor tests are built there, to keep the run short.
debug_build="${TARVIK_ROOT}/build-test-debug"
say "Building the editor tests (Debug, assertions and leak detector) in ${debug_build}"
as_user cmake -S "${TARVIK_ROOT}" -B "${debug_build}" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_TOOLS=OFF \
    -DCMAKE_CXX_FLAGS=-DJUCE_LOG_ASSERTIONS=1
as_user cmake --build "${debug_build}" --parallel "${jobs}" --target tarvik_editor_tests

# Every test once more with AddressSanitizer (and its leak checker) and UndefinedBehaviorSanitizer,
# in a debug build with the framework's assertions logged as above: a memory error, a leak or
# undefined behaviour anywhere (the framework and the built plug-ins included) ends the process
# with a report, and fails its test (cmake/TarvikSanitizers.cmake). No benchmarks there; the fuzz
# targets have sanitizers of their own.
sanitize_build="${TARVIK_ROOT}/build-test-sanitize"
say "Building the tests with the address and undefined-behaviour sanitizers (Debug) in ${sanitize_build}"
as_user cmake -S "${TARVIK_ROOT}" -B "${sanitize_build}" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTARVIK_SANITIZE=ON -DTARVIK_BUILD_TESTS=ON -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_TOOLS=ON \
    -DCMAKE_CXX_FLAGS=-DJUCE_LOG_ASSERTIONS=1
as_user cmake --build "${sanitize_build}" --parallel "${jobs}"

# The fuzz targets run before the tests, so that the test summary closes the output.
fuzz_status=0
if [ -f "${TARVIK_ROOT}/scripts/fuzz.sh" ]; then
    say "Fuzzing"
    as_user bash "${TARVIK_ROOT}/scripts/fuzz.sh" || fuzz_status=$?
fi

say "Running the editor tests (Debug)"
debug_status=0
as_user ctest --test-dir "${debug_build}" --label-regex '^editor$' --output-on-failure --parallel "${jobs}" \
    || debug_status=$?

say "Running every test with the sanitizers"
sanitize_status=0
as_user ctest --test-dir "${sanitize_build}" --output-on-failure --parallel "${jobs}" || sanitize_status=$?

say "Running the tests"
test_status=0
as_user ctest --test-dir "${build}" --output-on-failure --parallel "${jobs}" || test_status=$?

if [ "${fuzz_status}" -ne 0 ]; then
    echo "Fuzzing failed (exit status ${fuzz_status}); see the fuzz output above." >&2
    exit "${fuzz_status}"
fi
if [ "${test_status}" -eq 0 ] && [ "${debug_status}" -ne 0 ]; then
    echo "The editor tests failed in the debug build (exit status ${debug_status}); see above." >&2
    exit "${debug_status}"
fi
if [ "${test_status}" -eq 0 ] && [ "${sanitize_status}" -ne 0 ]; then
    echo "The tests failed in the sanitizer build (exit status ${sanitize_status}); see above." >&2
    exit "${sanitize_status}"
fi
exit "${test_status}"
