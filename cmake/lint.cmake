# Provides the lint targets: `format-check` (every C and C++ source as clang-format writes it),
# `format-fix` (rewrites them so) and `shell-check` (every shell script through shellcheck). The
# files are found in the project's own folders, git or no git; a target whose tool is missing fails
# with the package to install rather than pass unchecked. cppcheck, which runs as each file is
# compiled, is set up with the instrumentation, before any target is made.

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
                            "number-swap's source folder?")
    endif()
    list(SORT files)
    set(${variable} ${files} PARENT_SCOPE)
endfunction()
number_swap_sources(NUMBER_SWAP_FORMATTED_SOURCES *.cpp tests/*.cpp tests/*.hpp bench/*.c)
number_swap_sources(NUMBER_SWAP_SHELL_SCRIPTS tests/*.sh bench/*.sh cmake/*.sh packaging/*.sh .ci/run
                                              .ci/hidden .ci/in-release .ci/packages.sh)

# number_swap_tool_target(TARGET TOOL PACKAGE ARGUMENT...): TARGET runs TOOL with ARGUMENTs.
function(number_swap_tool_target target tool package)
    if(tool)
        add_custom_target(${target} COMMAND ${tool} ${ARGN}
                          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
    else()
        add_custom_target(${target}
            COMMAND ${CMAKE_COMMAND} -E echo
                    "${target}: ${package} is not installed (Debian: apt-get install ${package})"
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
