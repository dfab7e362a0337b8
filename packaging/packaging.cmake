# Installation and packages. `cmake --install` lays out bin/, share/man/man1/ and, with
# NUMBER_SWAP_INSTALL_LICENSE, share/doc/NAME/ (the licence); `--strip` strips the program on
# the way. The README is the
# developer's, about building from source, so it is not installed: the manual page describes the
# installed program.
# The `package` target writes a Debian package and a tarball, versioned from project(). The Debian
# package carries, in place of the plain licence, the copyright file in Debian's machine-readable
# format and a Debian changelog, as Debian policy asks.

include(GNUInstallDirs)

# number_swap_gzip(SOURCE): compresses SOURCE to SOURCE.gz without a timestamp or file name, so
# that the same sources always give the same bytes. It is done at configure time, where SOURCE is
# made from its template, so that a build makes nothing for the packages.
function(number_swap_gzip source)
    execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${source}.gz RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        number_swap_install_hint(hint gzip)
        message(FATAL_ERROR "gzip could not compress ${source} ${hint}")
    endif()
endfunction()

# The time that dates the manual page and stamps every entry of the packages, as the
# reproducible-builds convention has it: the builder's SOURCE_DATE_EPOCH, else the release's time,
# from the newest entry of the Debian changelog (as Debian's own packaging takes it). CMake reads
# no such date, so coreutils' date does.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND date --utc --date=${NUMBER_SWAP_RELEASE_TIME} +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "packaging/changelog: the newest entry's date is not one that date "
                            "reads: '${NUMBER_SWAP_RELEASE_TIME}'")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
string(TIMESTAMP NUMBER_SWAP_RELEASE_DATE "%Y-%m-%d" UTC)

# The manual page, stamped with the version and the release's date.
set(manual_page ${PROJECT_BINARY_DIR}/${PROJECT_NAME}.1)
configure_file(${PROJECT_SOURCE_DIR}/doc/${PROJECT_NAME}.1 ${manual_page} @ONLY)
number_swap_gzip(${manual_page})

# Debian's copyright file: the licence's own text under a machine-readable header.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FILTER license_lines EXCLUDE REGEX "^(MIT License|Copyright .*)$")
set(license_text)
foreach(line IN LISTS license_lines)
    if(line STREQUAL "")
        string(APPEND license_text " .\n")
    else()
        string(APPEND license_text " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "^ \\.\n( \\.\n)*" "" license_text "${license_text}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" copyright_holder "${copyright_line}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holder}
License: Expat
${license_text}")

if(NOT NUMBER_SWAP_CHANGELOG_NAME STREQUAL PROJECT_NAME)
    message(FATAL_ERROR "packaging/changelog: the newest entry is for '${NUMBER_SWAP_CHANGELOG_NAME}', "
                        "but the project, in CMakeLists.txt's project(), is '${PROJECT_NAME}'")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog COPYONLY)
number_swap_gzip(${PROJECT_BINARY_DIR}/changelog)

install(TARGETS ${PROJECT_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# A stripped install drops, as Debian's dh_strip does, the compilers' notes of their versions
# (.comment), which GNU strip keeps and llvm-strip does not; CMake runs strip without options.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${PROJECT_NAME}\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT program)
install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
if(NUMBER_SWAP_INSTALL_LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
endif()
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "${PROJECT_NAME} maintainers")
set(CPACK_PACKAGE_CONTACT "${NUMBER_SWAP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show two numbers exchanged through a reference argument")
# The extended description, in lines that fit an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION
    "${PROJECT_NAME} makes two objects holding 1 and 2, exchanges their values\n"
    "through a member function that takes the other object by modifiable\n"
    "reference, and reports the values they hold afterwards, so that the\n"
    "exchange is seen to reach the caller's own object. It ignores its\n"
    "arguments, reads nothing, and says on standard error, with status 1,\n"
    "when the report cannot be written.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Beside each package, its SHA-256 checksum, which `sha256sum --check` reads.
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The source archive that the package target writes beside the packages (packaging/post-build.cmake).
set(CPACK_NUMBER_SWAP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# The tarball carries the licence whatever this build installs (packaging/pre-build.cmake).
set(CPACK_NUMBER_SWAP_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NUMBER_SWAP_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_NUMBER_SWAP_SOURCE_ARCHIVE ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
# The Debian architecture that the program is built for names the packages: a cross build's is the
# one its toolchain was made for, a native build's the machine's own, as dpkg names it; without
# dpkg the tarball is named for the processor.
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
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${architecture}")
if(NUMBER_SWAP_STATIC_PIE)
    # A release for any Linux: a tarball alone, with the licences of what is linked into it; a
    # Debian package keeps the release's shared C library.
    set(CPACK_GENERATOR TGZ)
    string(APPEND CPACK_PACKAGE_FILE_NAME "-static")
    include(${CMAKE_CURRENT_LIST_DIR}/static-licences.cmake)
else()
    # The Debian package's Depends comes from dpkg-shlibdeps; without it the tarball is still made.
    find_program(NUMBER_SWAP_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NUMBER_SWAP_DPKG_SHLIBDEPS)
        set(CPACK_GENERATOR DEB TGZ)
    else()
        set(CPACK_GENERATOR TGZ)
        number_swap_install_hint(hint dpkg-dev)
        message(STATUS "The package target writes the tarball only: the Debian package needs "
                       "dpkg-dev ${hint}")
    endif()
    # The Debian package's ar members take their modes from the builder's umask, which Debian's
    # strip-nondeterminism sets right; without it the package is made all the same.
    find_program(CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM strip-nondeterminism)
    if(NUMBER_SWAP_DPKG_SHLIBDEPS AND NOT CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)
        number_swap_install_hint(hint strip-nondeterminism)
        message(STATUS "The Debian package keeps the modes this umask gives its parts, which "
                       "differ from a build under another umask ${hint}")
    endif()
endif()
# Each package is one whole, made of the components chosen for it below.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/per-generator.cmake)
set(CPACK_NUMBER_SWAP_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
# Packages that are the same bytes however and whenever they are built: see the two scripts.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/pre-build.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/post-build.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is written by packaging/pre-build.cmake, from dpkg-shlibdeps and what it cannot see,
# merged; CPack's own run of dpkg-shlibdeps would add a second entry for the same package. A cross
# build's program loads the target's libraries, which the cross toolchain file says where to find.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_NUMBER_SWAP_LIBRARY_DIRS ${NUMBER_SWAP_TARGET_LIBRARY_DIRS})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
