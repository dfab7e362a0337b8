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

# Every entry of the packages carries the time that configure chose (packaging/packaging.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NUMBER_SWAP_SOURCE_DATE_EPOCH})
endif()
