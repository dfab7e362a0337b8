# Every option of the build, and each combination it refuses. Provides NUMBER_SWAP_SANITIZED and
# NUMBER_SWAP_PROFILED, ON where the program carries a sanitizer's or a profile's runtime, by the
# project's options or the builder's flags, and NUMBER_SWAP_INSTRUMENTED, ON where either is.

# A configure without a build type gives the optimised build users expect from a release.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT multi_config AND NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

option(NUMBER_SWAP_DEVELOPER_MODE
       "Add the tests, the benchmark and the lint targets (the presets turn this on)" OFF)

# The project's own releases, which the presets build, make three choices that a plain configure,
# a distribution's build, leaves to the distribution (HACKING.md, "For distributors"):
# The program's whole run is process start-up, and most of a start-up with the shared C++ runtime is
# the dynamic loader relocating that runtime. Linking it in (libc stays shared) removes that cost,
# but embeds a copy of a library that the system provides.
option(NUMBER_SWAP_STATIC_RUNTIME
       "Link the C++ runtime and its support library into ${PROJECT_NAME}; libc stays shared" OFF)
# Packed relative relocations are applied in a fraction of the time, but add a version need of
# glibc 2.36 (GLIBC_ABI_DT_RELR) that no imported symbol carries, which dpkg-shlibdeps does not see.
option(NUMBER_SWAP_PACKED_RELOCATIONS
       "Pack ${PROJECT_NAME}'s relative relocations (-z pack-relative-relocs), where the linker can" OFF)
# The licence's own text, which a distribution's copyright file holds in its place.
option(NUMBER_SWAP_INSTALL_LICENSE "Install LICENSE into the documentation folder" OFF)
# LLVM's libc++ sets up its streams and locale in fewer instructions than libstdc++; it needs
# clang++ and its development packages. `auto` takes libc++ where this toolchain can link it and
# libstdc++ elsewhere, so that a configure always succeeds; a runtime named outright must be there.
set(NUMBER_SWAP_CXX_RUNTIME auto CACHE STRING
    "C++ runtime of ${PROJECT_NAME}: auto (libc++ where it links, else libstdc++), libstdc++ or libc++")
set(number_swap_runtimes auto libstdc++ libc++)
set_property(CACHE NUMBER_SWAP_CXX_RUNTIME PROPERTY STRINGS ${number_swap_runtimes})
if(NOT NUMBER_SWAP_CXX_RUNTIME IN_LIST number_swap_runtimes)
    message(FATAL_ERROR "NUMBER_SWAP_CXX_RUNTIME must be auto, libstdc++ or libc++, not "
                        "'${NUMBER_SWAP_CXX_RUNTIME}'")
endif()

# A release that runs on any Linux: no loader, no shared library at all, the C library included.
option(NUMBER_SWAP_STATIC_PIE
       "Link ${PROJECT_NAME} fully static and position-independent (-static-pie), the C library too" OFF)

# A cross build's one key, which the cross presets set and cmake/toolchains/debian-cross.cmake
# reads: everything else about the target follows from it.
set(NUMBER_SWAP_DEBIAN_ARCHITECTURE "" CACHE STRING
    "The Debian architecture that a cross build is for (arm64, armhf, ...); empty for this machine's")

option(NUMBER_SWAP_WERROR "Treat compiler warnings as errors" OFF)
option(NUMBER_SWAP_SANITIZE
       "Build the program and the tests with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NUMBER_SWAP_COVERAGE
       "Measure line and branch coverage of main.cpp over every test, with clang++" OFF)
option(NUMBER_SWAP_CPPCHECK "Run cppcheck on every C and C++ file as it is compiled" OFF)
set(NUMBER_SWAP_BENCH_RUNS 500 CACHE STRING "Runs of each program for the memory and time figures")

if(NUMBER_SWAP_SANITIZE AND (NUMBER_SWAP_STATIC_RUNTIME OR NOT NUMBER_SWAP_CXX_RUNTIME STREQUAL "libstdc++"))
    message(FATAL_ERROR "NUMBER_SWAP_SANITIZE needs the shared libstdc++, so that the sanitizers' "
                        "runtime sees every allocation: add -DNUMBER_SWAP_STATIC_RUNTIME=OFF "
                        "-DNUMBER_SWAP_CXX_RUNTIME=libstdc++")
endif()
if(NUMBER_SWAP_STATIC_PIE AND (NUMBER_SWAP_SANITIZE OR NUMBER_SWAP_COVERAGE))
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE cannot carry the sanitizers' or coverage's runtime, "
                        "which need the shared C library")
endif()
if(NUMBER_SWAP_STATIC_PIE AND NOT NUMBER_SWAP_STATIC_RUNTIME)
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE links the C++ runtime in: it cannot be "
                        "-DNUMBER_SWAP_STATIC_RUNTIME=OFF")
endif()
# Linker flags that the builder passes would give a wrong program without a word: -static-pie
# without this option is followed by CMake's own -pie, which wins (a dynamic program); with it,
# -static-libstdc++ or -static-libgcc make the driver bring libc.so.6 back into a program that
# has no loader to load it.
foreach(flags_variable IN ITEMS CMAKE_EXE_LINKER_FLAGS CMAKE_CXX_FLAGS CMAKE_C_FLAGS)
    if(NOT NUMBER_SWAP_STATIC_PIE AND "${${flags_variable}}" MATCHES "-static-pie")
        message(FATAL_ERROR "${flags_variable} has -static-pie, which CMake's -pie would undo: "
                            "configure with -DNUMBER_SWAP_STATIC_PIE=ON instead")
    endif()
    if(NUMBER_SWAP_STATIC_PIE AND "${${flags_variable}}" MATCHES "-static-lib(stdc\\+\\+|gcc)")
        message(FATAL_ERROR "${flags_variable} has ${CMAKE_MATCH_0}, which brings libc.so.6 back "
                            "into the -static-pie program: leave it out")
    endif()
endforeach()
if(NUMBER_SWAP_COVERAGE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    number_swap_install_hint(hint clang)
    message(FATAL_ERROR "NUMBER_SWAP_COVERAGE counts source branches with clang++'s coverage: "
                        "configure with -DCMAKE_CXX_COMPILER=clang++ ${hint}")
endif()
if(NUMBER_SWAP_CPPCHECK AND NOT NUMBER_SWAP_DEVELOPER_MODE)
    message(FATAL_ERROR "NUMBER_SWAP_CPPCHECK is a developer's check: add "
                        "-DNUMBER_SWAP_DEVELOPER_MODE=ON")
endif()

# Instrumented builds carry a runtime of their own, which start-up figures and memory limits would
# measure instead of the program. The instrumentation is the project's options' or the builder's
# own, in the flags that reach the compiler and the linker, as users add it.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(builder_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${CMAKE_EXE_LINKER_FLAGS} "
                  "${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
set(NUMBER_SWAP_SANITIZED OFF)
if(NUMBER_SWAP_SANITIZE OR builder_flags MATCHES "(^| )-fsanitize=")
    set(NUMBER_SWAP_SANITIZED ON)
endif()
set(NUMBER_SWAP_PROFILED OFF)
if(NUMBER_SWAP_COVERAGE OR builder_flags MATCHES
   "(^| )(-fprofile-instr-generate|-fprofile-generate|-fprofile-arcs|--coverage|-fcoverage-mapping)")
    set(NUMBER_SWAP_PROFILED ON)
endif()
if(NUMBER_SWAP_SANITIZED OR NUMBER_SWAP_PROFILED)
    set(NUMBER_SWAP_INSTRUMENTED ON)
else()
    set(NUMBER_SWAP_INSTRUMENTED OFF)
endif()
