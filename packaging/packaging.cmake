# What `cmake --install` lays out beside the program, and the `package` target's packages (CPack):
# a Debian package, a tarball and, from a clean commit, the release's source archive; with
# NUMBER_SWAP_STATIC_PIE, the static tarball and the C library's source in place of the first two.

# One time dates the manual page and every entry of the packages: the builder's SOURCE_DATE_EPOCH,
# else the newest changelog entry's, as Debian's own tools take it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES "^ -- (.+ <[^>]+>)  ([A-Z][a-z][a-z], .+)$")
    message(FATAL_ERROR "packaging/changelog: the newest entry must end ' -- NAME <ADDRESS>  DATE'")
endif()
set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND date --utc --date=${CMAKE_MATCH_2} +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
set(CPACK_NUMBER_SWAP_EPOCH $ENV{SOURCE_DATE_EPOCH})
string(TIMESTAMP NUMBER_SWAP_RELEASE_DATE "%Y-%m-%d" UTC)

# Compressed without a name or time, so that the same text always gives the same bytes.
configure_file(${PROJECT_SOURCE_DIR}/doc/${PROJECT_NAME}.1 ${PROJECT_NAME}.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog changelog COPYONLY)
foreach(file IN ITEMS ${PROJECT_NAME}.1 changelog)
    execute_process(COMMAND gzip -9n -c ${file} OUTPUT_FILE ${file}.gz
                    WORKING_DIRECTORY ${PROJECT_BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Debian's copyright file: the licence's text under a machine-readable header.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\nCopyright (\\(c\\) )?([^\n]*)\n\n" "" terms "${license}")
set(holder "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" terms " ${terms}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright "Format: \
https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: ${PROJECT_NAME}\n
Files: *\nCopyright: ${holder}\nLicense: Expat\n${terms}")

# A stripped install drops, as Debian's dh_strip does, the compilers' notes of their versions
# (.comment), which GNU strip keeps and lintian reports; CMake runs strip without options.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${PROJECT_NAME}\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/${PROJECT_NAME}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT program)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show two numbers exchanged through a reference argument")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION  # in lines that fit an 80-column terminal
    "${PROJECT_NAME} makes two objects holding 1 and 2, exchanges their values"
    "through a member function that takes the other object by modifiable"
    "reference, and reports the values they hold afterwards, so that the"
    "exchange is seen to reach the caller's own object. It ignores its"
    "arguments, reads nothing, and says on standard error, with status 1,"
    "when the report cannot be written.")
set(CPACK_PACKAGE_CHECKSUM SHA256)  # FILE.sha256 beside each, for sha256sum --check
set(CPACK_STRIP_FILES ON)
set(CPACK_NUMBER_SWAP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_NUMBER_SWAP_STATIC ${NUMBER_SWAP_STATIC_PIE})
# Named for the Debian architecture: a cross build's, else this machine's; without dpkg, the CPU.
set(architecture ${NUMBER_SWAP_DEBIAN_ARCHITECTURE})
if(NOT architecture)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(architecture)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
else()
    set(architecture ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-Linux-${architecture})
find_program(NUMBER_SWAP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NUMBER_SWAP_STATIC_PIE)
    set(CPACK_GENERATOR TGZ)
    string(APPEND CPACK_PACKAGE_FILE_NAME -static)
    number_swap_record_static_link(${PROJECT_NAME})
    install(DIRECTORY ${NUMBER_SWAP_LINKED_IN}/ DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
    set(CPACK_NUMBER_SWAP_BUILT_WITH ${NUMBER_SWAP_LINKED_IN}/BUILT-WITH)
elseif(NUMBER_SWAP_DPKG_SHLIBDEPS)
    set(CPACK_GENERATOR TGZ DEB)
else()
    set(CPACK_GENERATOR TGZ)
    number_swap_install_hint(hint dpkg-dev)
    message(STATUS "The package target writes no Debian package: its Depends needs dpkg-shlibdeps "
                   "${hint}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
find_program(CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM strip-nondeterminism)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/per-generator.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/pre-build.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/post-build.cmake)
# `package_source` packs the tree as it is, for a developer; a release's source is `git archive`.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "^${PROJECT_BINARY_DIR}/")
include(CPack)
