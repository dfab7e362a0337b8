# Versions only go up: each entry of the Debian changelog names a greater version than the entry
# below it, so that a new entry that repeats or lowers the last release's version stops the
# configure. Included by cmake/release.cmake; run alone (a test's check of it) as
#   cmake -P cmake/changelog-versions.cmake CHANGELOG
function(number_swap_versions_rise changelog)
    file(STRINGS ${changelog} headings REGEX "^[^ ]+ \\([^)]+\\) ")
    set(newer)
    foreach(heading IN LISTS headings)
        string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\) .*" "\\1" version "${heading}")
        if(newer AND NOT newer VERSION_GREATER version)
            message(FATAL_ERROR "packaging/changelog: the entry for ${newer} is not newer than the "
                                "entry below it, for ${version}: a new release needs a greater version")
        endif()
        set(newer ${version})
    endforeach()
endfunction()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    number_swap_versions_rise(${CMAKE_ARGV3})
endif()
