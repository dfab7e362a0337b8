# The developer's build, which the presets turn on: the tests, the start-up benchmark and the lint
# targets. A plain configure without it builds the program alone.
include(CTest)
include(cmake/lint.cmake)

include(CheckLanguage)
check_language(C)
if(NUMBER_SWAP_INSTRUMENTED)
    message(STATUS "An instrumented build measures its instrumentation: the start-up benchmark and "
                   "its guard are left out")
elseif(CMAKE_CROSSCOMPILING)
    message(STATUS "A cross build's programs run under an emulator, whose start-up the benchmark "
                   "would measure: the start-up benchmark and its guard are left out")
elseif(CMAKE_C_COMPILER)
    add_subdirectory(bench)
else()
    message(STATUS "No C compiler found: the start-up benchmark and its guard are left out")
endif()

if(BUILD_TESTING)
    add_subdirectory(tests)
endif()
