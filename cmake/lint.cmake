# Provides the developer's lint: with NUMBER_SWAP_CPPCHECK, cppcheck over every C and C++ file as
# it is compiled, any finding failing the build (set here, before the first target is made, so
# that it sees them all); and the targets `format-check` (every C and C++ source as clang-format
# writes it), `format-fix` (rewrites them so) and `shell-check` (every shell script through
# shellcheck). The files are found in the project's own folders, git or no git; a target whose tool
# is missing fails with the package to install rather than pass unchecked. The lists of files,
# NUMBER_SWAP_FORMATTED_SOURCES and NUMBER_SWAP_SHELL_SCRIPTS, are every build's: tests read them.
# number_swap_sources(VARIABLE PATTERN...): the project's files matching PATTERNs (relative to the
# source folder), sorted; the configure stops where none is found, so no check runs on nothing.
function(number_swap_sources variable)
    set(patterns)
    foreach(pattern IN LISTS ARGN)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/${pattern})
    endforeach()
    file(GLOB files CONFIGURE_DEPENDS ${patterns})
    if(NOT files)
        message(FATAL_ERROR "No file of the project matches ${ARGN}: is ${PROJECT_SOURCE_DIR} "
                            "${PROJECT_NAME}'s source folder?")
    endif()
    list(SORT files)
    set(${variable} ${files} PARENT_SCOPE)
endfunction()
number_swap_sources(NUMBER_SWAP_FORMATTED_SOURCES *.cpp tests/*.cpp tests/*.hpp bench/*.c)
number_swap_sources(NUMBER_SWAP_SHELL_SCRIPTS tests/*.sh bench/*.sh packaging/*.sh .ci/*)

# The rest is the developer's.
if(NOT NUMBER_SWAP_DEVELOPER_MODE)
    return()
endif()

if(NUMBER_SWAP_CPPCHECK)
    find_program(NUMBER_SWAP_CPPCHECK_PROGRAM cppcheck)
    if(NOT NUMBER_SWAP_CPPCHECK_PROGRAM)
        number_swap_install_hint(hint cppcheck)
        message(FATAL_ERROR "NUMBER_SWAP_CPPCHECK needs cppcheck ${hint}")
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

# number_swap_tool_target(TARGET TOOL PACKAGE ARGUMENT...): TARGET runs TOOL with ARGUMENTs.
function(number_swap_tool_target target tool package)
    if(tool)
        add_custom_target(${target} COMMAND ${tool} ${ARGN}
                          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        number_swap_install_hint(hint ${package})
        add_custom_target(${target}
            COMMAND ${CMAKE_COMMAND} -E echo "${target}: ${package} is not installed ${hint}"
            COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
    endif()
endfunction()
find_program(NUMBER_SWAP_CLANG_FORMAT clang-format)
number_swap_tool_target(format-check "${NUMBER_SWAP_CLANG_FORMAT}" clang-format
                        --dry-run --Werror ${NUMBER_SWAP_FORMATTED_SOURCES})
number_swap_tool_target(format-fix "${NUMBER_SWAP_CLANG_FORMAT}" clang-format
                        -i ${NUMBER_SWAP_FORMATTED_SOURCES})
find_program(NUMBER_SWAP_SHELLCHECK shellcheck)
number_swap_tool_target(shell-check "${NUMBER_SWAP_SHELLCHECK}" shellcheck
                        ${NUMBER_SWAP_SHELL_SCRIPTS})
