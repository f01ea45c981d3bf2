#!/usr/bin/env bash
# Installs the build packages, builds everything (plug-ins, headless host, tests, benchmarks), runs
# the fuzz targets when scripts/fuzz.sh is present, and runs every test.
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

# The fuzz targets run before the tests, so that the test summary closes the output.
fuzz_status=0
if [ -f "${TARVIK_ROOT}/scripts/fuzz.sh" ]; then
    say "Fuzzing"
    as_user bash "${TARVIK_ROOT}/scripts/fuzz.sh" || fuzz_status=$?
fi

say "Running the tests"
test_status=0
as_user ctest --test-dir "${build}" --output-on-failure --parallel "${jobs}" || test_status=$?

if [ "${fuzz_status}" -ne 0 ]; then
    echo "Fuzzing failed (exit status ${fuzz_status}); see the fuzz output above." >&2
    exit "${fuzz_status}"
fi
exit "${test_status}"
