# Run by CPack on the packages it has made, before it copies them out and writes their checksums.
# Beside the tarball go the release's source archive and, for a static tarball, the C library's
# source at the version linked in, each with its checksum; a release that cannot carry its source
# is refused, and leaves nothing.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
set(epoch $ENV{SOURCE_DATE_EPOCH})
function(refuse why)
    file(REMOVE ${CPACK_PACKAGE_FILES} "")
    message(FATAL_ERROR "no static release: ${why}")
endfunction()
# beside(NAME COMMAND...): COMMAND writes NAME into the packages' folder; its checksum goes beside.
function(beside name)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${CPACK_PACKAGE_DIRECTORY} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        refuse("${name} could not be made")
    endif()
    file(SHA256 ${CPACK_PACKAGE_DIRECTORY}/${name} sum)
    file(WRITE ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256 "${sum}  ${name}\n")
    message(STATUS "- ${name}: ${CPACK_PACKAGE_DIRECTORY}/${name} generated.")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$" AND CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)
        # The ar members' modes, owners and times, which CPack takes from the builder.
        execute_process(COMMAND ${CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM} --normalizers=+ar --type ar --timestamp ${epoch}
                                ${package} COMMAND_ERROR_IS_FATAL ANY)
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
    # Debian's source of the glibc that libc.a came from, as glibc-source installs it, unchanged.
    file(STRINGS ${CPACK_NUMBER_SWAP_BUILT_WITH} libc REGEX "^libc\\.a: .* \\(source: glibc [^ )]+\\)$")
    string(REGEX REPLACE ".* \\(source: glibc ([^ )]+)\\)$" "\\1" version "${libc}")
    execute_process(COMMAND dpkg-query --show --showformat=\${db:Status-Status}\ \${Version} glibc-source
                    OUTPUT_VARIABLE installed ERROR_QUIET)
    execute_process(COMMAND dpkg --verify glibc-source OUTPUT_VARIABLE changed ERROR_VARIABLE changed)
    set(hint "(Debian: apt-get install glibc-source=${version})")
    if(NOT version)
        refuse("${CPACK_NUMBER_SWAP_BUILT_WITH} names no glibc as libc.a's source")
    elseif(NOT installed STREQUAL "installed ${version}")
        refuse("libc.a is glibc ${version}, but glibc-source is '${installed}' here ${hint}")
    elseif(changed)
        string(REPLACE "\n" "; " changed "${changed}")
        refuse("/usr/src/glibc differs from glibc-source ${version}: ${changed}")
    endif()
    string(REGEX REPLACE "^[0-9]+:" "" version "${version}")  # no epoch in a file name
    file(REMOVE_RECURSE ${CPACK_TOPLEVEL_DIRECTORY}/glibc-${version})
    file(COPY /usr/src/glibc/ DESTINATION ${CPACK_TOPLEVEL_DIRECTORY}/glibc-${version})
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
