# Run by CPack once the files are staged and before they are packed.
include(${CMAKE_CURRENT_LIST_DIR}/source-name.cmake)
# The staged program, bin/NAME under the install prefix of the package being made.
set(name ${CPACK_PACKAGE_NAME})
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name}")
list(FILTER programs INCLUDE REGEX "/bin/${name}$")

# lintian's hardening-no-fortify-functions, where the Debian package's program calls no fortified
# function: its one call that FORTIFY could check is fprintf with a literal format, which clang++
# on glibc before 2.40 cannot route through __fprintf_chk; the build's FORTIFY level is checked on
# a probe of its own (tests/check_hardening.sh). Overridden as dh_lintian installs an override.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(program IN LISTS programs)
        execute_process(COMMAND readelf --dyn-syms --wide ${program} OUTPUT_VARIABLE symbols
                        COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "__[a-z0-9_]+_chk" fortified "${symbols}")
        list(REMOVE_ITEM fortified __stack_chk)
        if(NOT fortified)
            get_filename_component(prefix ${program} DIRECTORY)
            get_filename_component(prefix ${prefix} DIRECTORY)
            set(override ${prefix}/share/lintian/overrides/${name})
            file(WRITE ${override} "# fprintf with a literal format, its one checkable call, is not fortified by clang++ on this glibc
${name}: hardening-no-fortify-functions [usr/bin/${name}]
")
            file(CHMOD ${override} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endforeach()
endif()

# The tarball, the project's own release, carries the licence's text whether or not this build
# installs it (NUMBER_SWAP_INSTALL_LICENSE, for `cmake --install`): the licence asks that it go
# with every copy, and a Debian package holds it in its copyright file instead.
if(CPACK_GENERATOR STREQUAL "TGZ")
    foreach(program IN LISTS programs)
        get_filename_component(prefix ${program} DIRECTORY)
        get_filename_component(prefix ${prefix} DIRECTORY)
        file(COPY ${CPACK_NUMBER_SWAP_LICENSE} DESTINATION ${prefix}/${CPACK_NUMBER_SWAP_DOCDIR}
             FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
endif()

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
list(FILTER source_notes INCLUDE REGEX "/doc/${name}/SOURCE$")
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
