# Included by the CPack scripts: number_swap_release, NAME-VERSION, which names the release's source
# archive; and number_swap_source_archive_name(VARIABLE), the file name of the source archive that
# this release is built from, as packaging/source-archive.sh decides it (the commit's, or the
# tree's own where it holds changes that are not committed or has no git record).
set(number_swap_release ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION})
function(number_swap_source_archive_name variable)
    execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/source-archive.sh --name
                            ${CPACK_NUMBER_SWAP_SOURCE_DIR} ${number_swap_release}
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT name MATCHES "^${number_swap_release}.*\\.tar\\.gz$")
        message(FATAL_ERROR "The source archive's name could not be found")
    endif()
    set(${variable} ${name} PARENT_SCOPE)
endfunction()
