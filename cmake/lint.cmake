# The developer's lint: with NUMBER_SWAP_CPPCHECK, cppcheck over every C and C++ file as it is
# compiled, any finding failing the build; `format-check` (clang-format's layout) and `shell-check`
# (shellcheck) over the project's own files, which fail naming the package where the tool is missing.
if(NUMBER_SWAP_CPPCHECK)
    find_program(NUMBER_SWAP_CPPCHECK_PROGRAM cppcheck REQUIRED)
    # The hardening probe's #error lines test macros that only the compiler defines. cppcheck from
    # 2.11 on follows only some branches of a long function unless told to follow them all.
    set(cppcheck ${NUMBER_SWAP_CPPCHECK_PROGRAM} --enable=warning,style,performance,portability
        --inline-suppr --error-exitcode=1 --quiet --suppress=missingIncludeSystem --library=googletest
        "--suppress=preprocessorErrorDirective:${PROJECT_SOURCE_DIR}/tests/hardening_probe.cpp")
    execute_process(COMMAND ${NUMBER_SWAP_CPPCHECK_PROGRAM} --check-level=exhaustive --version
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        list(APPEND cppcheck --check-level=exhaustive)
    endif()
    set(CMAKE_CXX_CPPCHECK ${cppcheck} --std=c++17)
    set(CMAKE_C_CPPCHECK ${cppcheck} --std=c11)
endif()

file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.[ch]pp
     ${PROJECT_SOURCE_DIR}/bench/*.c)
file(GLOB NUMBER_SWAP_SHELL_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.sh ${PROJECT_SOURCE_DIR}/bench/*.sh
     ${PROJECT_SOURCE_DIR}/packaging/*.sh ${PROJECT_SOURCE_DIR}/.ci/*)
list(FILTER NUMBER_SWAP_SHELL_SCRIPTS EXCLUDE REGEX "\\.jq$")
foreach(check IN ITEMS "format-check|clang-format|--dry-run;--Werror;${sources}"
                       "shell-check|shellcheck|${NUMBER_SWAP_SHELL_SCRIPTS}")
    string(REPLACE "|" ";" check "${check}")
    list(POP_FRONT check target tool)
    find_program(NUMBER_SWAP_${target} ${tool})
    if(NUMBER_SWAP_${target})
        add_custom_target(${target} COMMAND ${NUMBER_SWAP_${target}} ${check}
                          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        number_swap_install_hint(hint ${tool})
        add_custom_target(${target} COMMAND ${CMAKE_COMMAND} -E echo
            "${target}: ${tool} is not installed ${hint}"
            COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
    endif()
endforeach()
