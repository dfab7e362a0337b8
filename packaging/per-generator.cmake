# Read by CPack once per generator: what each package holds. The Debian package takes Debian's
# copyright file and changelog where the tarball, like `cmake --install`, takes the plain licence.
# The Debian package installs under /usr; the tarball unpacks to one folder holding bin/ and share/.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL program debian)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
    set(CPACK_COMPONENTS_ALL program licence)
    set(CPACK_PACKAGING_INSTALL_PREFIX /)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
