# Included by packaging.cmake for a -static-pie build, whose program carries the C library and the
# C++ runtime in it: the tarball takes, for each archive linked in, the Debian copyright file of
# the package that installed it and every common licence that file names (the C library's
# LGPL-2.1, libstdc++'s and libgcc's GPL-3 with its runtime exception, libc++'s Apache-2.0 with
# LLVM's exception), and BUILT-WITH, which names each archive's package and version.
set(archives libc.a libgcc.a libgcc_eh.a)
set(print_flags)
if(NUMBER_SWAP_RUNTIME_IN_USE STREQUAL "libc++")
    list(APPEND archives libc++.a libc++abi.a)
    set(print_flags -stdlib=libc++)
else()
    list(APPEND archives libstdc++.a)
endif()
set(built_with "What the static number-swap ${PROJECT_VERSION} has linked in: each archive, and the Debian package and version that installed it.\n")
set(licence_files)
foreach(archive IN LISTS archives)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${print_flags} -print-file-name=${archive}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${path}" path)
    execute_process(COMMAND dpkg-query --search ${path} OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    if(NOT status EQUAL 0 OR NOT EXISTS /usr/share/doc/${package}/copyright)
        number_swap_install_hint(hint dpkg)
        message(FATAL_ERROR "The static tarball must carry the licence of ${archive} (${path}), "
                            "which no Debian package's copyright file gives ${hint}")
    endif()
    execute_process(COMMAND dpkg-query --show --showformat=\${Version} ${package}
                    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(APPEND built_with "${archive}: ${package} ${version}\n")
    configure_file(/usr/share/doc/${package}/copyright
                   ${PROJECT_BINARY_DIR}/licences/${package}.copyright COPYONLY)
    list(APPEND licence_files ${PROJECT_BINARY_DIR}/licences/${package}.copyright)
    file(STRINGS /usr/share/doc/${package}/copyright named REGEX "/usr/share/common-licenses/")
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]" named "${named}")
    foreach(licence IN LISTS named)
        if(EXISTS ${licence})
            list(APPEND licence_files ${licence})
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES licence_files)
file(WRITE ${PROJECT_BINARY_DIR}/BUILT-WITH "${built_with}")
install(FILES ${licence_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/licences COMPONENT licence)
install(FILES ${PROJECT_BINARY_DIR}/BUILT-WITH DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT licence)
