# Run by CPack on the packages it has made, before it copies them out and writes their checksums.
# Beside the tarball go the release's source archive and, for a static tarball, the C library's
# source at the version linked in, each with its checksum; a release that cannot carry its source
# is refused, and leaves nothing.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/install-hint.cmake)
set(epoch $ENV{SOURCE_DATE_EPOCH})
# refuse(WHAT WHY): nothing of the release is left, neither the packages nor what lies beside them.
function(refuse what why)
    file(GLOB beside "${CPACK_PACKAGE_DIRECTORY}/glibc-*.tar.gz*"
         "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}.tar.gz*")
    file(REMOVE ${CPACK_PACKAGE_FILES} ${beside})
    message(FATAL_ERROR "no ${what}: ${why}")
endfunction()
# beside(NAME COMMAND...): COMMAND writes NAME into the packages' folder; its checksum goes beside.
function(beside name)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${CPACK_PACKAGE_DIRECTORY} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        refuse(release "${name} could not be made")
    endif()
    file(SHA256 ${CPACK_PACKAGE_DIRECTORY}/${name} sum)
    file(WRITE ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256 "${sum}  ${name}\n")
    message(STATUS "- ${name}: ${CPACK_PACKAGE_DIRECTORY}/${name} generated.")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        # Packed relocations need glibc 2.36 by a version that no symbol carries, which Debian 12's
        # dpkg-shlibdeps does not see; the package would install where the program cannot start.
        execute_process(COMMAND dpkg-deb --field ${package} Depends OUTPUT_VARIABLE depends
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(GLOB_RECURSE program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_PACKAGE_NAME}")
        list(FILTER program INCLUDE REGEX "/bin/${CPACK_PACKAGE_NAME}$")
        execute_process(COMMAND readelf --dynamic --wide ${program} OUTPUT_VARIABLE dynamic)
        if(dynamic MATCHES "\\(RELR\\)" AND NOT depends MATCHES "libc6 \\(>= 2\\.(3[6-9]|[4-9][0-9])")
            file(REMOVE ${package})
            message(FATAL_ERROR "no Debian package: the program's relocations are packed, which needs "
                                "glibc 2.36, but this dpkg-shlibdeps dated its Depends '${depends}'")
        endif()
        if(CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)  # the ar members' modes, owners and times
            execute_process(COMMAND ${CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                                    --timestamp ${epoch} ${package} COMMAND_ERROR_IS_FATAL ANY)
        endif()
    elseif(package MATCHES "\\.tar\\.gz$")
        set(unpacked ${CPACK_TOPLEVEL_DIRECTORY}/repack)
        file(REMOVE_RECURSE ${unpacked})
        file(ARCHIVE_EXTRACT INPUT ${package} DESTINATION ${unpacked})
        execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tarball.sh ${package}
                                ${unpacked}/${CPACK_PACKAGE_FILE_NAME} ${epoch} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
if(NOT CPACK_GENERATOR STREQUAL "TGZ")
    return()
endif()

if(CPACK_NUMBER_SWAP_STATIC)
    # Debian's source of the glibc that libc.a came from, as glibc-source installs it, unchanged;
    # under the root CPACK_NUMBER_SWAP_ROOT where one is given (the test of this refusal's own).
    set(root ${CPACK_NUMBER_SWAP_ROOT}/)
    file(STRINGS ${CPACK_NUMBER_SWAP_BUILT_WITH} libc REGEX "^libc\\.a: .* \\(source: glibc [^ )]+\\)$")
    string(REGEX REPLACE ".* \\(source: glibc ([^ )]+)\\)$" "\\1" version "${libc}")
    execute_process(COMMAND dpkg-query --root=${root} --show --showformat=\${db:Status-Status}\ \${Version}
                            glibc-source OUTPUT_VARIABLE installed ERROR_QUIET)
    execute_process(COMMAND dpkg --root=${root} --verify glibc-source OUTPUT_VARIABLE changed
                    ERROR_VARIABLE changed)
    number_swap_install_hint(hint glibc-source=${version})
    if(NOT version)
        refuse("static release" "${CPACK_NUMBER_SWAP_BUILT_WITH} names no glibc as libc.a's source")
    elseif(NOT installed STREQUAL "installed ${version}")
        refuse("static release" "libc.a is glibc ${version}, but glibc-source here is not ${hint}")
    elseif(changed)
        string(REPLACE "\n" "; " changed "${changed}")
        refuse("static release" "/usr/src/glibc differs from glibc-source ${version}: ${changed}")
    endif()
    string(REGEX REPLACE "^[0-9]+:" "" version "${version}")  # no epoch in a file name
    file(REMOVE_RECURSE ${CPACK_TOPLEVEL_DIRECTORY}/glibc-${version})
    file(COPY ${root}usr/src/glibc/ DESTINATION ${CPACK_TOPLEVEL_DIRECTORY}/glibc-${version})
    beside(glibc-${version}.tar.gz bash ${CMAKE_CURRENT_LIST_DIR}/tarball.sh glibc-${version}.tar.gz
           ${CPACK_TOPLEVEL_DIRECTORY}/glibc-${version} ${epoch})
endif()

number_swap_release_blocker(blocker)
if(blocker)
    message(STATUS "No source archive: ${blocker}")
else()
    set(release ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION})
    beside(${release}.tar.gz git -C ${CPACK_NUMBER_SWAP_SOURCE_DIR} -c tar.umask=022 archive
           --format=tar.gz --prefix=${release}/ -o ${CPACK_PACKAGE_DIRECTORY}/${release}.tar.gz HEAD)
endif()
