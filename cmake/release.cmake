# Included before project(): the release, from the newest entry of the Debian changelog, which is
# the one place a release is written. A new release is a new entry there:
#   NUMBER_SWAP_VERSION      its version
#   NUMBER_SWAP_CHANGELOG_NAME the package it names, which must be the project's
#   NUMBER_SWAP_MAINTAINER   who made it, "name <address>"
#   NUMBER_SWAP_RELEASE_TIME its date as Debian writes it (Mon, 21 Dec 2026 11:05:00 +0000)
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
include(${CMAKE_CURRENT_LIST_DIR}/changelog-versions.cmake)
number_swap_versions_rise(${changelog})
file(STRINGS ${changelog} release_heading LIMIT_COUNT 1)
file(STRINGS ${changelog} release_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_heading MATCHES "^([a-z0-9][a-z0-9.+-]+) \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry must begin 'NAME (X.Y.Z) ', "
                        "as Debian writes it: '${release_heading}'")
endif()
set(NUMBER_SWAP_CHANGELOG_NAME ${CMAKE_MATCH_1})
set(NUMBER_SWAP_VERSION ${CMAKE_MATCH_2})
if(NOT release_trailer MATCHES "^ -- (.+ <[^>]+>)  ([A-Z][a-z][a-z], .+)$")
    message(FATAL_ERROR "packaging/changelog: the newest entry must end ' -- NAME <ADDRESS>  DATE', "
                        "as Debian writes it: '${release_trailer}'")
endif()
set(NUMBER_SWAP_MAINTAINER "${CMAKE_MATCH_1}")
set(NUMBER_SWAP_RELEASE_TIME "${CMAKE_MATCH_2}")
