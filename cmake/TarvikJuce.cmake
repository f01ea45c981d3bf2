# JUCE is compiled once per flavour into a static library that the project's own libraries
# link, so that every program and plug-in carries exactly one copy:
#   tarvik_juce       the plug-in flavour (no plug-in hosting), linked by the subsystem libraries,
#                     the plug-ins and the unit tests;
#   tarvik_juce_host  the hosting flavour (VST3 and VST2 hosting), linked by the headless host
#                     and the tests that load the built plug-ins.

# Debian's JUCE leaves the image codecs to the system libraries.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

# Debian's fst headers stand in for the VST 2.4 SDK (see cmake/vst2).
juce_set_vst2_sdk_path("${CMAKE_CURRENT_LIST_DIR}/vst2")

set(TARVIK_JUCE_COMMON_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

function(tarvik_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags PNG::PNG JPEG::JPEG)
    target_compile_definitions(${name}
        PUBLIC ${TARVIK_JUCE_COMMON_DEFINITIONS} ${ARG_DEFINITIONS}
        INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    # JUCE's headers are system headers to the project's code: its warnings are not ours.
    target_include_directories(${name} SYSTEM
        INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    # fst marks its guesses with #warning; they are not ours either.
    target_compile_options(${name} PRIVATE -Wno-cpp)
    tarvik_sanitizer_framework_exceptions(${name})
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

tarvik_add_juce_library(tarvik_juce
    MODULES juce::juce_audio_processors juce::juce_gui_extra
    DEFINITIONS JUCE_MODAL_LOOPS_PERMITTED=0)

tarvik_add_juce_library(tarvik_juce_host
    MODULES juce::juce_audio_processors juce::juce_audio_formats juce::juce_gui_extra juce_vst2_sdk
    DEFINITIONS JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_VST=1 JUCE_PLUGINHOST_LADSPA=0
                JUCE_PLUGINHOST_LV2=0 JUCE_MODAL_LOOPS_PERMITTED=1)
