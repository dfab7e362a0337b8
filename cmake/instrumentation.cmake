# Provides number_swap_instrumentation: the sanitizers' or coverage's flags, for the program and
# every C++ test, or nothing. Coverage's counts from every run go to one pool per binary in
# NUMBER_SWAP_PROFILE_DIR/TARGET, named at compile time, so that runs started with an empty
# environment (no LLVM_PROFILE_FILE) are counted too; the tests register the check that reads them.
add_library(number_swap_instrumentation INTERFACE)
if(NUMBER_SWAP_SANITIZE)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    target_compile_options(number_swap_instrumentation INTERFACE ${sanitizer_flags})
    target_link_options(number_swap_instrumentation INTERFACE ${sanitizer_flags})
elseif(NUMBER_SWAP_COVERAGE)
    set(NUMBER_SWAP_PROFILE_DIR ${PROJECT_BINARY_DIR}/profiles)
    # From Debian 13 on, clang's profile runtime is a package of its own.
    number_swap_builds(NUMBER_SWAP_LINKS_PROFILE_RUNTIME "int main() { return 0; }"
                       "-fprofile-instr-generate;-fcoverage-mapping"
                       "-fprofile-instr-generate;-fcoverage-mapping")
    if(NOT NUMBER_SWAP_LINKS_PROFILE_RUNTIME)
        string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
        number_swap_install_hint(hint libclang-rt-${clang_major}-dev)
        message(FATAL_ERROR "NUMBER_SWAP_COVERAGE needs clang's profile runtime, which clang++ "
                            "cannot link ${hint}")
    endif()
    # Each binary counts into a folder named for its target, so that the program's own runs are
    # measured apart from the unit tests', which compile main.cpp too.
    set(coverage_flags
        "-fprofile-instr-generate=${NUMBER_SWAP_PROFILE_DIR}/$<TARGET_PROPERTY:NAME>/%m.profraw"
        -fcoverage-mapping)
    target_compile_options(number_swap_instrumentation INTERFACE ${coverage_flags})
    target_link_options(number_swap_instrumentation INTERFACE ${coverage_flags})
endif()
