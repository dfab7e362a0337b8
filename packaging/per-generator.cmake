# Read by CPack once per generator: what each package holds. The Debian package takes Debian's
# copyright file and changelog where the tarball, like `cmake --install`, takes the plain licence.
# The Debian package installs under /usr; the tarball unpacks to one folder holding bin/ and share/.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program debian)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
    # One install of everything but the Debian files (which are left out of `all`), so that each
    # folder is staged, and listed, once; staged under the top folder itself, so that the top
    # folder is listed too, with its mode.
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /${CPACK_PACKAGE_FILE_NAME})
endif()

# The time that every entry of the packages carries, as the reproducible-builds convention has it:
# the builder's SOURCE_DATE_EPOCH, else the time of the last commit of this checkout, else (a source
# tarball, or a checkout git will not read) the release's time in the changelog.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_date_epoch ${CPACK_NUMBER_SWAP_RELEASE_EPOCH})
    execute_process(COMMAND git rev-parse --show-toplevel
                    WORKING_DIRECTORY ${CPACK_NUMBER_SWAP_SOURCE_DIR}
                    OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND checkout STREQUAL CPACK_NUMBER_SWAP_SOURCE_DIR)
        execute_process(COMMAND git log -1 --format=%ct
                        WORKING_DIRECTORY ${CPACK_NUMBER_SWAP_SOURCE_DIR}
                        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(source_date_epoch ${commit_time})
        endif()
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${source_date_epoch})
endif()
