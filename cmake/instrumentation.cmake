# The sanitizers' or coverage's flags, for the program and every test. Coverage counts each binary
# into a pool of its own, NUMBER_SWAP_PROFILE_DIR/TARGET, named at compile time, so that the
# program's own runs are counted apart from the unit tests' and runs in an empty environment count.
# NUMBER_SWAP_INSTRUMENTED is ON where the program carries such a runtime, by these options or by
# the builder's own flags; the checks that it would falsify skip there.
if(NUMBER_SWAP_SANITIZE AND NUMBER_SWAP_COVERAGE)
    message(FATAL_ERROR "NUMBER_SWAP_SANITIZE and NUMBER_SWAP_COVERAGE are separate builds")
elseif(NUMBER_SWAP_SANITIZE)
    set(instrument -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(NUMBER_SWAP_COVERAGE)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "NUMBER_SWAP_COVERAGE needs clang++: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(NUMBER_SWAP_PROFILE_DIR ${PROJECT_BINARY_DIR}/profiles)
    set(instrument "-fprofile-instr-generate=${NUMBER_SWAP_PROFILE_DIR}/$<TARGET_PROPERTY:NAME>/%m.profraw"
                   -fcoverage-mapping)
endif()
target_compile_options(number_swap_common INTERFACE ${instrument})
target_link_options(number_swap_common INTERFACE ${instrument})
set(NUMBER_SWAP_INSTRUMENTED OFF)
if(instrument OR "${builder_compile_flags} ${builder_link_flags}" MATCHES
   "(^| )(-fsanitize=|-fprofile-instr-generate|-fprofile-generate|-fprofile-arcs|--coverage)")
    set(NUMBER_SWAP_INSTRUMENTED ON)
endif()
if(NUMBER_SWAP_INSTRUMENTED AND NUMBER_SWAP_STATIC_PIE)
    message(FATAL_ERROR "A -static-pie program cannot carry the sanitizers' or coverage's runtime")
elseif(NUMBER_SWAP_SANITIZE AND (NUMBER_SWAP_STATIC_RUNTIME OR NUMBER_SWAP_RUNTIME_IN_USE STREQUAL "libc++"))
    message(FATAL_ERROR "NUMBER_SWAP_SANITIZE needs the shared libstdc++, so that the sanitizers "
                        "see every allocation: -DNUMBER_SWAP_STATIC_RUNTIME=OFF -DNUMBER_SWAP_CXX_RUNTIME=")
endif()
