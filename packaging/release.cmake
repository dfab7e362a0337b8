# Included by the CPack scripts. A release, the source archive and the static tarballs, is made from
# a clean git commit only, so that its source is `git archive` of exactly what was built.
# number_swap_release_blocker(VARIABLE): why this tree can make none, or empty where it can.
function(number_swap_release_blocker variable)
    file(REAL_PATH ${CPACK_NUMBER_SWAP_SOURCE_DIR} source)
    find_program(git git)
    set(why)
    if(NOT git)
        set(why "git is not installed, so ${source} cannot be shown to be a commit")
    else()
        execute_process(COMMAND ${git} -C ${source} rev-parse --show-toplevel RESULT_VARIABLE status
                        OUTPUT_VARIABLE top ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
        execute_process(COMMAND ${git} -C ${source} status --porcelain OUTPUT_VARIABLE changes
                        ERROR_QUIET)
        if(error MATCHES "dubious ownership")
            set(why "git refuses to read ${source}, which another user owns (see git help config, safe.directory)")
        elseif(NOT status EQUAL 0 OR NOT top STREQUAL source)
            set(why "${source} is not a git checkout of its own")
        elseif(changes)
            set(why "${source} has changes that no commit holds (git status)")
        endif()
    endif()
    set(${variable} "${why}" PARENT_SCOPE)
endfunction()
