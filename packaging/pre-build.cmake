# Run by CPack once the files are staged and before they are packed.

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

# dpkg-shlibdeps dates each library by the symbols the program imports from it, and so misses a
# version need that no imported symbol carries (GLIBC_ABI_DT_RELR, which came with glibc 2.36).
# Depends also names the least version that has every one of the program's version needs.
if(CPACK_GENERATOR STREQUAL "DEB")
    file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/number-swap")
    list(FILTER programs INCLUDE REGEX "/bin/number-swap$")
    execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/version-needs.sh" ${programs}
                            ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}
                            ${CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS}
                    OUTPUT_VARIABLE needs OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The program's version needs could not be dated (see above)")
    endif()
    string(REGEX REPLACE "([^ \n]+) ([^\n]+)" "\\1 (>= \\2)" needs "${needs}")
    string(REPLACE "\n" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${needs}")
endif()
