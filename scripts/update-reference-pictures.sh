#!/usr/bin/env bash
# Rewrites the reference pictures of the editor (tests/editor/reference-pictures/) from what the
# editor draws now: builds the editor tests in Release in build-test (or the folder given as the
# first argument) and runs the picture tests with TARVIK_UPDATE_REFERENCE_PICTURES=1, under a
# virtual display of their own. A commit that means to change the drawing runs this, looks at
# the pictures and says in its message why they changed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="${1:-${TARVIK_ROOT}/build-test}"

say "Building the editor tests (Release) in ${build}"
as_user cmake -S "${TARVIK_ROOT}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVIK_BUILD_TESTS=ON
as_user cmake --build "${build}" --parallel "$(nproc)" --target tarvik_editor_tests

say "Writing the reference pictures"
as_user env TARVIK_UPDATE_REFERENCE_PICTURES=1 \
    "${TARVIK_ROOT}/tests/editor/run-with-display.sh" "${build}/tests/editor/tarvik_editor_tests" \
    --gtest_filter='*Picture*:*WidgetSheet*'

say "Checking the pictures against the new references"
as_user "${TARVIK_ROOT}/tests/editor/run-with-display.sh" "${build}/tests/editor/tarvik_editor_tests" \
    --gtest_filter='*Picture*:*WidgetSheet*'

git -C "${TARVIK_ROOT}" status --short -- tests/editor/reference-pictures
