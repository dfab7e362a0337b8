# Run by CPack once the files are staged and before they are packed.
include(${CMAKE_CURRENT_LIST_DIR}/source-name.cmake)

# Every folder of the staged tree gets mode 0755, which CPack would otherwise take from the
# builder's umask. Files keep the modes that the install rules give them (0644, or 0755 for the
# program).
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(directories "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}")
        list(APPEND directories "${path}")
    endif()
endforeach()
file(CHMOD ${directories} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Depends: one entry for each package whose libraries the program loads, from dpkg-shlibdeps and
# the program's version needs, merged (packaging/depends.sh).
if(CPACK_GENERATOR STREQUAL "DEB")
    file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/number-swap")
    list(FILTER programs INCLUDE REGEX "/bin/number-swap$")
    execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/depends.sh" ${programs}
                            ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} ${CPACK_NUMBER_SWAP_LIBRARY_DIRS}
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_DEPENDS OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR CPACK_DEBIAN_PACKAGE_DEPENDS STREQUAL "")
        message(FATAL_ERROR "The package's Depends could not be found (see above)")
    endif()
endif()

# A static tarball's SOURCE names the source archive that lies beside it: the commit's, as the link
# wrote it, or, where the tree was not the commit's, the archive of the tree itself, which
# post-build.cmake writes.
file(GLOB_RECURSE source_notes "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/SOURCE")
list(FILTER source_notes INCLUDE REGEX "/doc/number-swap/SOURCE$")
if(source_notes)
    number_swap_source_archive_name(source_name)
    if(NOT source_name STREQUAL CPACK_NUMBER_SWAP_SOURCE_ARCHIVE)
        foreach(note IN LISTS source_notes)
            file(READ ${note} text)
            string(REPLACE "${CPACK_NUMBER_SWAP_SOURCE_ARCHIVE}" "${source_name}" text "${text}")
            string(APPEND text "
This program was built from a tree whose changes were not committed, or that had no git record:
${source_name} holds that tree's own files, as they were, and no published release's.
")
            file(WRITE ${note} "${text}")
        endforeach()
    endif()
endif()
