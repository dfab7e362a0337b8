# Included by packaging.cmake for a -static-pie build, whose program carries the C library and the
# C++ runtime in it. What the tarball says of them follows from the link itself: the linker writes
# a map of it, and packaging/linked-licences.sh reads from that map, once the program is linked,
# which archives and start files went in, and writes their packages' copyright files, the common
# licences those name, BUILT-WITH and SOURCE, which says where the complete source is published
# (beside the tarball, as the package target writes it, the C library's among it) and how to
# rebuild.
set(linked_in ${PROJECT_BINARY_DIR}/linked-in)
set(link_map ${PROJECT_BINARY_DIR}/${PROJECT_NAME}.map)
target_link_options(${PROJECT_NAME} PRIVATE "LINKER:-Map=${link_map}")
add_custom_command(TARGET ${PROJECT_NAME} POST_BUILD
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/linked-licences.sh ${link_map} ${linked_in}
            "${PROJECT_NAME} ${PROJECT_VERSION}" ${CPACK_NUMBER_SWAP_SOURCE_ARCHIVE}
    COMMENT "Reading what the static link put into ${PROJECT_NAME}, for its licences"
    VERBATIM)
# The program is linked again, and so read again, when the scripts that read it change.
set_property(TARGET ${PROJECT_NAME} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/linked-licences.sh
             ${CMAKE_CURRENT_LIST_DIR}/c-library-source.sh)
install(DIRECTORY ${linked_in}/licences DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
install(FILES ${linked_in}/BUILT-WITH ${linked_in}/SOURCE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT licence)
# The package target puts the C library's source that BUILT-WITH names beside the tarball.
set(CPACK_NUMBER_SWAP_BUILT_WITH ${linked_in}/BUILT-WITH)
