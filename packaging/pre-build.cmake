# Run by CPack once a package's files are staged, before they are packed.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
file(GLOB_RECURSE program "${staged}/${CPACK_PACKAGE_NAME}")
list(FILTER program INCLUDE REGEX "/bin/${CPACK_PACKAGE_NAME}$")

# The tarball comes first: whatever an earlier run left of packages and releases goes, so that a
# refused release leaves nothing that looks released.
if(CPACK_GENERATOR STREQUAL "TGZ")
    file(GLOB earlier "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}[-_][0-9]*"
         "${CPACK_PACKAGE_DIRECTORY}/glibc-*.tar.gz*")
    if(earlier)
        file(REMOVE ${earlier})
    endif()
    number_swap_release_blocker(blocker)
    if(CPACK_NUMBER_SWAP_STATIC AND blocker)
        message(FATAL_ERROR "no static release: ${blocker}")
    endif()
endif()

if(CPACK_GENERATOR STREQUAL "DEB")
    execute_process(COMMAND readelf --dyn-syms --wide ${program} OUTPUT_VARIABLE dynamic
                    COMMAND_ERROR_IS_FATAL ANY)
    # clang++ before glibc 2.40 fortifies no call of this program (fprintf with a literal format is
    # its one checkable call); the FORTIFY level is checked on a probe (tests/hardening_probe.cpp).
    string(REGEX MATCHALL "__[a-z0-9_]+_chk" fortified "${dynamic}")
    list(REMOVE_ITEM fortified __stack_chk)
    if(NOT fortified)
        cmake_path(GET program PARENT_PATH bin)
        set(override ${bin}/../share/lintian/overrides/${CPACK_PACKAGE_NAME})
        file(WRITE ${override} "# its one checkable call, fprintf with a literal format, is not fortified by clang++ on this glibc\n"
                               "${CPACK_PACKAGE_NAME}: hardening-no-fortify-functions [usr/bin/${CPACK_PACKAGE_NAME}]\n")
    endif()
endif()

# Folders get mode 0755 and files 0644 (the program 0755), whatever the builder's umask.
file(GLOB_RECURSE files LIST_DIRECTORIES true "${staged}/*")
list(APPEND files ${staged})
foreach(path IN LISTS files)
    if(IS_DIRECTORY ${path} OR path STREQUAL program)
        file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
             WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
