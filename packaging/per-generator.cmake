# Read by CPack once per generator. The Debian package installs under /usr and takes Debian's
# copyright file and changelog; the tarball, like `cmake --install`, takes the plain licence, in
# one folder holding bin/ and share/, staged as one install so that each folder is listed once.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program debian)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /${CPACK_PACKAGE_FILE_NAME})
endif()
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NUMBER_SWAP_EPOCH})  # every entry's time
