# Run by CPack on the packages it has made, before it copies them out: the Debian package's ar
# members get the same mode whatever the builder's umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/normalise-ar.sh" "${package}"
                        RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "Could not normalise ${package}")
        endif()
    endif()
endforeach()
