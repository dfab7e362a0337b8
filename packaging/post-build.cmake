# Run by CPack on the packages it has made, before it copies them out and writes their checksums:
# - the Debian package's ar members get mode 0644, owner 0 and the packages' time, whatever the
#   builder's umask, from Debian's strip-nondeterminism where it is installed
#   (packaging/packaging.cmake says so where it is not);
# - each tarball is packed again by packaging/tarball.sh, which takes the builder's user and the
#   file system's order out of it;
# - beside the tarball, the source archive and its checksum (packaging/source-archive.sh).
include(${CMAKE_CURRENT_LIST_DIR}/source-name.cmake)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$" AND CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)
        execute_process(COMMAND ${CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                                --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "strip-nondeterminism could not normalise ${package}")
        endif()
    elseif(package MATCHES "\\.tar\\.gz$")
        set(unpacked ${CPACK_TOPLEVEL_DIRECTORY}/repack)
        file(REMOVE_RECURSE ${unpacked})
        file(MAKE_DIRECTORY ${unpacked})
        execute_process(COMMAND tar -xzf ${package} -C ${unpacked} RESULT_VARIABLE status)
        if(status EQUAL 0)
            execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tarball.sh ${package}
                                    ${unpacked}/${CPACK_PACKAGE_FILE_NAME} $ENV{SOURCE_DATE_EPOCH}
                            RESULT_VARIABLE status)
        endif()
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${package} could not be packed again")
        endif()
        file(REMOVE_RECURSE ${unpacked})

        number_swap_source_archive_name(source_name)
        set(source_archive ${CPACK_PACKAGE_DIRECTORY}/${source_name})
        execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/source-archive.sh
                                ${CPACK_NUMBER_SWAP_SOURCE_DIR} ${CPACK_PACKAGE_DIRECTORY}
                                ${CPACK_PACKAGE_VERSION} $ENV{SOURCE_DATE_EPOCH}
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT EXISTS ${source_archive})
            message(FATAL_ERROR "The source archive ${source_archive} could not be made")
        endif()
        # As CPack writes a package's checksum, for sha256sum --check.
        file(SHA256 ${source_archive} sum)
        file(WRITE ${source_archive}.sha256 "${sum}  ${source_name}\n")
        message(STATUS "- source archive: ${source_archive} generated.")
    endif()
endforeach()
