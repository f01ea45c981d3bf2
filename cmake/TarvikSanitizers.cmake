# A build with AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer, for the
# tests: TARVIK_SANITIZE=ON. Everything is instrumented, the framework's libraries included, and
# every finding ends the process that made it with a report and a failing exit status, which fails
# the test that ran it.
#
# The runtime options live in the test environment, so that they reach every process the tests
# start: the test programs, the headless host under xvfb-run, and the built plug-ins, which run
# inside those processes. A program run by hand outside ctest wants the same options
# (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS from <build>/sanitizer-environment.cmake); one that
# opens a hosted VST2 editor wants fast_unwind_on_malloc=0 added to ASAN_OPTIONS, as that file
# says too (see TARVIK_SANITIZER_WHOLE_ALLOCATION_STACKS below).

option(TARVIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (for the tests)" OFF)

# A sanitizer's report in a test's output (an error, a leak, undefined behaviour, or the runtime's
# own failure). Tests whose verdict is their output rather than their exit status
# (PASS_REGULAR_EXPRESSION) name it as FAIL_REGULAR_EXPRESSION, so that a report fails them too.
set(TARVIK_SANITIZER_REPORT "(Address|Leak|UndefinedBehavior)Sanitizer|runtime error:")

# For the tests whose processes open a hosted VST2 editor (as ENVIRONMENT_MODIFICATION): allocation
# stacks unwound in full, which a leak suppression of the framework's needs (lsan-suppressions.txt).
# It slows every allocation, so only those tests have it.
set(TARVIK_SANITIZER_WHOLE_ALLOCATION_STACKS "")

if(NOT TARVIK_SANITIZE)
    # Nothing to add to the framework's libraries.
    function(tarvik_sanitizer_framework_exceptions target)
    endfunction()
    return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# JUCE 7.0.5's MemoryBlock copy assignment copies an empty block as memcpy (nullptr, nullptr, 0)
# (juce_core/memory/juce_MemoryBlock.cpp, operator=): it copies no byte and does no harm, but
# memcpy's arguments are declared non-null, and UBSan's nonnull-attribute check ends the process
# there (the editor builds such a copy in HyperlinkButton::setURL). The framework's sources are
# not ours to change, and the framework is compiled as one unit per module, so this check cannot
# be switched off for that one file at compile time. Instead, in the framework's libraries only,
# this one check reports and goes on instead of ending the process; the suppressions file below
# silences it for that one file; and halt_on_error=1 ends the process at any report that is not
# suppressed, so everywhere else the check stays as strict as all the others.
function(tarvik_sanitizer_framework_exceptions target)
    target_compile_options(${target} PRIVATE -fsanitize-recover=nonnull-attribute)
endfunction()

set(TARVIK_UBSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/ubsan-suppressions.txt")
# One leak of the framework's plug-in hosting (the tests' side, not the plug-in's): see the file.
set(TARVIK_LSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
set(TARVIK_ASAN_OPTIONS "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1")
set(TARVIK_UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1:suppressions=${TARVIK_UBSAN_SUPPRESSIONS}")
set(TARVIK_LSAN_OPTIONS "suppressions=${TARVIK_LSAN_SUPPRESSIONS}")
set(TARVIK_SANITIZER_WHOLE_ALLOCATION_STACKS "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")

# ctest reads this file before it runs any test; the variables it sets are inherited by every test
# process. The whole allocation stacks are only named in a comment there, so that their cost stays
# with the tests that set them.
set(TARVIK_SANITIZER_ENVIRONMENT_FILE "${CMAKE_BINARY_DIR}/sanitizer-environment.cmake")
file(WRITE "${TARVIK_SANITIZER_ENVIRONMENT_FILE}"
    "# The sanitizers' options for every test, and for a program run by hand.\n"
    "set(ENV{ASAN_OPTIONS} \"${TARVIK_ASAN_OPTIONS}\")\n"
    "set(ENV{UBSAN_OPTIONS} \"${TARVIK_UBSAN_OPTIONS}\")\n"
    "set(ENV{LSAN_OPTIONS} \"${TARVIK_LSAN_OPTIONS}\")\n"
    "# A program that opens a hosted VST2 editor (tarvik_plugin_tests with the editor tests,\n"
    "# tarvik_host --editor-png with Tarvik.so) needs allocation stacks unwound in full for the leak\n"
    "# suppression in lsan-suppressions.txt; it slows every allocation, so only the tests that open\n"
    "# one get it. Run by hand, such a program wants\n"
    "#   ASAN_OPTIONS=${TARVIK_ASAN_OPTIONS}:fast_unwind_on_malloc=0\n")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES
    "${TARVIK_SANITIZER_ENVIRONMENT_FILE}")
