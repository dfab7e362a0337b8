# Run by CPack on the packages it has made, before it copies them out and writes their checksums:
# - the Debian package's ar members get mode 0644, owner 0 and the packages' time, whatever the
#   builder's umask, from Debian's strip-nondeterminism where it is installed
#   (packaging/packaging.cmake says so where it is not);
# - each tarball is packed again by packaging/tarball.sh, which takes the builder's user and the
#   file system's order out of it;
# - beside the tarball, the source archive (packaging/source-archive.sh) and, for a static
#   tarball, the source of the C library linked in (packaging/c-library-source.sh), each with its
#   checksum.
include(${CMAKE_CURRENT_LIST_DIR}/source-name.cmake)

# refuse(MESSAGE): stops the release, leaving nothing that looks released: the packages CPack made
# (which it would copy out all the same), their copies and checksums in the packages' folder from
# any earlier run, and the archives written beside them.
number_swap_source_archive_name(source_name)
set(beside ${CPACK_NUMBER_SWAP_SOURCE_ARCHIVE} ${source_name})
function(refuse message)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        get_filename_component(name ${package} NAME)
        list(APPEND beside ${name})
        file(REMOVE ${package})
    endforeach()
    foreach(name IN LISTS beside)
        file(REMOVE ${CPACK_PACKAGE_DIRECTORY}/${name} ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256)
    endforeach()
    message(FATAL_ERROR "${message}; the release is refused, and nothing of it is left")
endfunction()
# beside_the_packages(NAME SCRIPT ARGUMENT...): runs packaging/SCRIPT, which writes the archive NAME into
# the packages' folder, and writes NAME's checksum as CPack writes a package's, for sha256sum --check.
macro(beside_the_packages name script)
    list(APPEND beside ${name})
    set(archive ${CPACK_PACKAGE_DIRECTORY}/${name})
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${script} ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT EXISTS ${archive})
        refuse("${archive} could not be made (see above)")
    endif()
    file(SHA256 ${archive} sum)
    file(WRITE ${archive}.sha256 "${sum}  ${name}\n")
    message(STATUS "- ${name}: ${archive} generated.")
endmacro()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$" AND CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)
        execute_process(COMMAND ${CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                                --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            refuse("strip-nondeterminism could not normalise ${package}")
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
            refuse("${package} could not be packed again")
        endif()
        file(REMOVE_RECURSE ${unpacked})

        beside_the_packages(${source_name} source-archive.sh ${CPACK_NUMBER_SWAP_SOURCE_DIR}
                            ${CPACK_PACKAGE_DIRECTORY} ${number_swap_release} $ENV{SOURCE_DATE_EPOCH})
        if(CPACK_NUMBER_SWAP_BUILT_WITH)
            execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/c-library-source.sh --name
                                    ${CPACK_NUMBER_SWAP_BUILT_WITH}
                            OUTPUT_VARIABLE c_library_source OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                refuse("the C library's source could not be named (see above)")
            endif()
            beside_the_packages(${c_library_source} c-library-source.sh ${CPACK_NUMBER_SWAP_BUILT_WITH}
                                ${CPACK_PACKAGE_DIRECTORY} $ENV{SOURCE_DATE_EPOCH})
        endif()
    endif()
endforeach()
