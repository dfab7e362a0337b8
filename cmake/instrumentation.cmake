# Provides number_swap_instrumentation: the sanitizers' or coverage's flags, for the program and
# every C++ test, or nothing. For coverage, NUMBER_SWAP_TEST_FIXTURES makes each test wait for the
# counts to be cleared before it and reported after it, and number_swap_add_coverage_check adds the
# two tests that do so. Every run adds its counts to one pool in the build folder, named at compile
# time, so that runs started with an empty environment (no LLVM_PROFILE_FILE) are counted too.
# With NUMBER_SWAP_CPPCHECK, cppcheck runs over every C and C++ file as it is compiled, any finding
# failing the build; it is set here, before the first target is made, so that it sees them all.
add_library(number_swap_instrumentation INTERFACE)
set(NUMBER_SWAP_TEST_FIXTURES)
if(NUMBER_SWAP_SANITIZE)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    target_compile_options(number_swap_instrumentation INTERFACE ${sanitizer_flags})
    target_link_options(number_swap_instrumentation INTERFACE ${sanitizer_flags})
elseif(NUMBER_SWAP_COVERAGE)
    set(NUMBER_SWAP_PROFILE_DIR ${PROJECT_BINARY_DIR}/profiles)
    set(coverage_flags "-fprofile-instr-generate=${NUMBER_SWAP_PROFILE_DIR}/%m.profraw"
                       -fcoverage-mapping)
    # From Debian 13 on, clang's profile runtime is a package of its own.
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS ${coverage_flags})
    set(CMAKE_REQUIRED_LINK_OPTIONS ${coverage_flags})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("int main() { return 0; }" NUMBER_SWAP_LINKS_PROFILE_RUNTIME)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
    if(NOT NUMBER_SWAP_LINKS_PROFILE_RUNTIME)
        unset(NUMBER_SWAP_LINKS_PROFILE_RUNTIME CACHE)  # checked again once the package is there
        string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
        message(FATAL_ERROR "NUMBER_SWAP_COVERAGE needs clang's profile runtime, which clang++ "
                            "cannot link (Debian: apt-get install libclang-rt-${clang_major}-dev)")
    endif()
    target_compile_options(number_swap_instrumentation INTERFACE ${coverage_flags})
    target_link_options(number_swap_instrumentation INTERFACE ${coverage_flags})
    set(NUMBER_SWAP_TEST_FIXTURES FIXTURES_REQUIRED coverage)
endif()

if(NUMBER_SWAP_CPPCHECK)
    find_program(NUMBER_SWAP_CPPCHECK_PROGRAM cppcheck)
    if(NOT NUMBER_SWAP_CPPCHECK_PROGRAM)
        message(FATAL_ERROR "NUMBER_SWAP_CPPCHECK needs cppcheck (Debian: apt-get install cppcheck)")
    endif()
    # The hardening probe's #error lines test macros that only the compiler defines.
    set(cppcheck ${NUMBER_SWAP_CPPCHECK_PROGRAM}
        --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 --quiet
        --suppress=missingIncludeSystem --library=googletest
        "--suppress=preprocessorErrorDirective:${PROJECT_SOURCE_DIR}/tests/hardening_probe.cpp")
    # Newer cppcheck (2.17, 2.22) follows only some branches of a long function unless told to
    # follow them all, and says so in a message that fails the build; 2.10 has no such setting.
    execute_process(COMMAND ${NUMBER_SWAP_CPPCHECK_PROGRAM} --check-level=exhaustive --version
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        list(APPEND cppcheck --check-level=exhaustive)
    endif()
    set(CMAKE_CXX_CPPCHECK ${cppcheck} --std=c++17)
    set(CMAKE_C_CPPCHECK ${cppcheck} --std=c11)
endif()

# number_swap_add_coverage_check(SOURCE PROGRAM...): tests that clear the counts before every other
# test and, after the last, fail unless every line and branch of SOURCE ran in one of PROGRAMs.
function(number_swap_add_coverage_check source)
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    find_program(NUMBER_SWAP_LLVM_PROFDATA NAMES llvm-profdata-${clang_major} llvm-profdata)
    find_program(NUMBER_SWAP_LLVM_COV NAMES llvm-cov-${clang_major} llvm-cov)
    if(NOT NUMBER_SWAP_LLVM_PROFDATA OR NOT NUMBER_SWAP_LLVM_COV)
        message(FATAL_ERROR "NUMBER_SWAP_COVERAGE needs llvm-profdata and llvm-cov "
                            "(Debian: apt-get install llvm-${clang_major})")
    endif()
    set(programs)
    foreach(program IN LISTS ARGN)
        list(APPEND programs $<TARGET_FILE:${program}>)
    endforeach()
    add_test(NAME coverage_counts_cleared
             COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUMBER_SWAP_PROFILE_DIR})
    add_test(NAME coverage_is_complete
             COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/coverage-report.sh
                     ${NUMBER_SWAP_LLVM_PROFDATA} ${NUMBER_SWAP_LLVM_COV}
                     ${NUMBER_SWAP_PROFILE_DIR} ${source} ${programs})
    set_tests_properties(coverage_counts_cleared PROPERTIES FIXTURES_SETUP coverage)
    set_tests_properties(coverage_is_complete PROPERTIES FIXTURES_CLEANUP coverage)
endfunction()
