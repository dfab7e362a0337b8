# Provides number_swap_expected: an interface library whose expected.h holds what the program must
# write, read from tests/expected/ (the one copy that every test and the benchmark's floor share),
# as C string literals: NUMBER_SWAP_EXPECTED_REPORT and each of its lines, NUMBER_SWAP_EXPECTED_
# REPORT_LINE_1 and on, all of them as an initializer list, NUMBER_SWAP_EXPECTED_REPORT_LINES, and
# its size, NUMBER_SWAP_EXPECTED_REPORT_BYTES; and
# NUMBER_SWAP_EXPECTED_FAILURE, the failure line with %s for the reason (and so on), the program's
# name in place of @PROJECT_NAME@; and, for the tests' patterns, its property EXPECTED_FAILURE_TEXT,
# the failure line up to its reason.
include_guard(GLOBAL)

set(expected_dir ${CMAKE_CURRENT_LIST_DIR}/expected)
set(expected_text "/* Made by tests/expected.cmake from tests/expected/. */\n")
foreach(name IN ITEMS report failure)
    set(file ${expected_dir}/${name}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(CONFIGURE "${text}" text @ONLY)
    if(NOT text MATCHES "\n$" OR text MATCHES "[\\\"]")
        message(FATAL_ERROR "${file} must end in a newline and hold no backslash or double quote")
    endif()
    string(TOUPPER ${name} macro)
    set(macro NUMBER_SWAP_EXPECTED_${macro})
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(expected_${name}_lines "${lines}")
    set(literals)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(APPEND expected_text "#define ${macro}_LINE_${number} \"${line}\\n\"\n")
        list(APPEND literals "${macro}_LINE_${number}")
    endforeach()
    list(JOIN literals ", " line_list)
    string(APPEND expected_text "#define ${macro}_LINES ${line_list}\n")
    list(JOIN literals " " literals)
    string(APPEND expected_text "#define ${macro} ${literals}\n")
    string(LENGTH "${text}\n" bytes)
    string(APPEND expected_text "#define ${macro}_BYTES ${bytes}U\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/expected/expected.h CONTENT "${expected_text}" @ONLY)
list(GET expected_failure_lines 0 failure_text)
string(REGEX REPLACE " %s$" "" failure_text "${failure_text}")

add_library(number_swap_expected INTERFACE)
target_include_directories(number_swap_expected INTERFACE ${PROJECT_BINARY_DIR}/expected)
set_target_properties(number_swap_expected PROPERTIES EXPECTED_FAILURE_TEXT "${failure_text}")
