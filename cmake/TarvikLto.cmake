# Link-time optimisation of the project's own code (engine and core), where GCC builds it.
# The two libraries carry both their optimiser data and ordinary machine code (fat objects): the
# plug-ins and the benchmarks link them with link-time optimisation, which inlines across their
# source files and measurably speeds up rendering; every other program (the tests, the host) links
# the ordinary code and pays nothing at link time. JUCE is not involved. The floating-point
# options travel with each function, so the results stay bit-identical. The sanitizer build
# (TarvikSanitizers.cmake) goes without: there it would only lengthen the build.

set(TARVIK_LTO_SUPPORTED OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TARVIK_SANITIZE)
    set(TARVIK_LTO_SUPPORTED ON)
endif()

# Compiles a library's sources for link-time optimisation as well as for an ordinary link.
function(tarvik_lto_objects target)
    if(TARVIK_LTO_SUPPORTED)
        set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -flto=auto -ffat-lto-objects)
    endif()
endfunction()

# Links a program or plug-in with link-time optimisation of the libraries above.
function(tarvik_lto_link target)
    if(TARVIK_LTO_SUPPORTED)
        set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS -flto=auto)
    endif()
endfunction()
