# Run by CPack on the packages it has made, before it copies them out: the Debian package's ar
# members get mode 0644, owner 0 and the packages' time, whatever the builder's umask, from Debian's
# strip-nondeterminism where it is installed (packaging/packaging.cmake says so where it is not).
if(CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM)
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        if(package MATCHES "\\.deb$")
            execute_process(COMMAND ${CPACK_NUMBER_SWAP_STRIP_NONDETERMINISM} --normalizers=+ar --type ar
                                    --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                            RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "strip-nondeterminism could not normalise ${package}")
            endif()
        endif()
    endforeach()
endif()
