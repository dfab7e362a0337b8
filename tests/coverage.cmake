# Coverage of main.cpp by the program's own runs, which the end-to-end tests start, apart from the
# unit tests that compile main.cpp themselves: one test clears the counts before every other, and
# one, after the last, fails unless every line and branch ran in the program. The check's own test:
# the unit tests' counts alone, which never run the program's main, must fail it.
set(coverage_tests coverage_counts_cleared coverage_is_complete coverage_check_rejects_unit_tests_alone)
if(NOT NUMBER_SWAP_COVERAGE)
    number_swap_skipped_tests("this build does not count coverage (the coverage preset does)" ${coverage_tests})
    return()
endif()
string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
find_program(NUMBER_SWAP_LLVM_PROFDATA NAMES llvm-profdata-${clang_major} llvm-profdata)
find_program(NUMBER_SWAP_LLVM_COV NAMES llvm-cov-${clang_major} llvm-cov)
if(NOT NUMBER_SWAP_LLVM_PROFDATA OR NOT NUMBER_SWAP_LLVM_COV)
    number_swap_install_hint(hint llvm-${clang_major})
    message(FATAL_ERROR "NUMBER_SWAP_COVERAGE needs llvm-profdata and llvm-cov ${hint}")
endif()
add_test(NAME coverage_counts_cleared COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUMBER_SWAP_PROFILE_DIR})
set(coverage_check check_coverage.sh ${NUMBER_SWAP_LLVM_PROFDATA} ${NUMBER_SWAP_LLVM_COV})
add_test(NAME coverage_is_complete COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${coverage_check}
         ${NUMBER_SWAP_PROFILE_DIR}/${PROJECT_NAME} ${PROJECT_SOURCE_DIR}/main.cpp $<TARGET_FILE:${PROJECT_NAME}>)
number_swap_script_test(coverage_check_rejects_unit_tests_alone rejects.sh
    "lines and [0-9]+ of [0-9]+ branches of .* were never run" -- bash ${CMAKE_CURRENT_SOURCE_DIR}/${coverage_check}
    ${NUMBER_SWAP_PROFILE_DIR}/number_test ${PROJECT_SOURCE_DIR}/main.cpp $<TARGET_FILE:${PROJECT_NAME}>)
set_tests_properties(coverage_counts_cleared PROPERTIES FIXTURES_SETUP coverage)
# The checks run after every test that counts, as the fixture's cleanup, and so need it not.
set_tests_properties(coverage_is_complete coverage_check_rejects_unit_tests_alone PROPERTIES
                     FIXTURES_CLEANUP coverage FIXTURES_REQUIRED "")
