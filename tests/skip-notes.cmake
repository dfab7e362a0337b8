# Provides the script tests, whose every skip says why: number_swap_script_test,
# number_swap_skipped_test(s), and skip_notes, the folder of the notes that GoogleTest's cases write
# their reasons into too. Included by tests/CMakeLists.txt.
set(number_swap_tests_dir ${CMAKE_CURRENT_LIST_DIR})

# CTest shows nothing of a skipped test, so each test that may skip notes its reason
# (skip_notes.sh), and CTest prints the notes after every run, through the commands that it reads
# from CTestCustom.cmake in the build folder.
set(skip_notes ${PROJECT_BINARY_DIR}/skip-notes)
string(CONFIGURE [=[
# Made by tests/skip-notes.cmake: each run's notes of why tests skipped, cleared before and shown after.
set(CTEST_CUSTOM_PRE_TEST [[bash "@number_swap_tests_dir@/skip_notes.sh" clear "@skip_notes@"]])
set(CTEST_CUSTOM_POST_TEST [[bash "@number_swap_tests_dir@/skip_notes.sh" show "@skip_notes@"]])
]=] ctest_custom @ONLY)
file(WRITE ${PROJECT_BINARY_DIR}/CTestCustom.cmake "${ctest_custom}")

# number_swap_script_test(NAME SCRIPT ARGUMENT...): a test that runs SCRIPT (bash, a path from this
# folder) with ARGUMENTs, and whose status 77 means that it cannot apply here (a tool is missing,
# say) and skips it; the last line it prints says why.
function(number_swap_script_test name script)
    add_test(NAME ${name}
             COMMAND bash ${number_swap_tests_dir}/skip_notes.sh run ${skip_notes}/${name}
                     bash ${number_swap_tests_dir}/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT PROJECT_NAME=${PROJECT_NAME}
                                     ${test_properties})
endfunction()

# number_swap_skipped_test(NAME REASON): a test that cannot apply to this build, listed as skipped
# with its reason rather than left out unseen.
function(number_swap_skipped_test name reason)
    number_swap_script_test(${name} skipped.sh "${reason}")
endfunction()
# number_swap_skipped_tests(REASON NAME...): each NAME skipped with the one REASON.
function(number_swap_skipped_tests reason)
    foreach(name IN LISTS ARGN)
        number_swap_skipped_test(${name} "${reason}")
    endforeach()
endfunction()
