# Included by the CPack scripts: number_swap_source_archive_name(VARIABLE), the file name of the
# source archive that this release is built from, as packaging/source-archive.sh decides it (the
# commit's, or the tree's own where it holds changes that are not committed or has no git record).
function(number_swap_source_archive_name variable)
    execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/source-archive.sh --name
                            ${CPACK_NUMBER_SWAP_SOURCE_DIR} ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT name MATCHES "^${CPACK_PACKAGE_NAME}-.*\\.tar\\.gz$")
        message(FATAL_ERROR "The source archive's name could not be found")
    endif()
    set(${variable} ${name} PARENT_SCOPE)
endfunction()
