# Warnings for the project's own code (never applied to JUCE's sources).
add_library(tarvik_warnings INTERFACE)
target_compile_options(tarvik_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough)
