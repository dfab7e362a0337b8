# With NUMBER_SWAP_STATIC_PIE, the release for any Linux: every executable is linked with
# -static-pie where CMake would pass -pie (CMake's own -pie, after it, would win and give a dynamic
# program), so the program needs no loader and no library. The C library linked in is Debian's
# libc6-dev of the target, under /usr/lib/MULTIARCH, whose source the archive serves at the same
# version (glibc-source); a cross toolchain would otherwise take its own copy under /usr/TRIPLET,
# whose source the archive no longer serves. The linker's map of the program's link names what went
# in, from which packaging/linked-licences.sh writes the licences, BUILT-WITH and SOURCE.
if(NOT NUMBER_SWAP_STATIC_PIE)
    return()
endif()
set(c_library_dir /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
set(package libc6-dev)
set(c_library_options)
if(CMAKE_CROSSCOMPILING)
    set(package libc6-dev:${NUMBER_SWAP_DEBIAN_ARCHITECTURE})
    set(c_library_options -B${c_library_dir}/ -L${c_library_dir})
endif()
if(NOT EXISTS ${c_library_dir}/libc.a OR NOT EXISTS ${c_library_dir}/rcrt1.o)
    number_swap_install_hint(hint ${package})
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE links the C library of ${c_library_dir}, which lacks "
                        "libc.a or rcrt1.o ${hint}")
endif()
set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie ${c_library_options})
check_cxx_source_compiles("int main() { return 0; }" NUMBER_SWAP_LINKS_STATIC_PIE)
# Its relative relocations are applied by its own start-up, in a fraction of the time where they are
# packed; having no Depends, it packs them wherever the linker can. Elsewhere (aarch64's ld 2.40)
# ld only warns that it ignores the flag, which --fatal-warnings, ahead of it, makes an error.
list(APPEND CMAKE_REQUIRED_LINK_OPTIONS LINKER:--fatal-warnings,-z,pack-relative-relocs)
check_cxx_source_compiles("int main() { return 0; }" NUMBER_SWAP_PACKS_RELOCATIONS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT NUMBER_SWAP_LINKS_STATIC_PIE)
    unset(NUMBER_SWAP_LINKS_STATIC_PIE CACHE)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot link a static position-independent program "
                        "with the C library of ${c_library_dir}")
endif()
set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static-pie ${c_library_options})
set(CMAKE_C_LINK_OPTIONS_PIE ${CMAKE_CXX_LINK_OPTIONS_PIE})
target_link_options(number_swap_build INTERFACE LINKER:--gc-sections)
if(NUMBER_SWAP_PACKS_RELOCATIONS)
    target_link_options(number_swap_build INTERFACE LINKER:-z,pack-relative-relocs)
endif()

function(number_swap_record_static_link target)
    set(map ${PROJECT_BINARY_DIR}/${target}.map)
    set(NUMBER_SWAP_LINKED_IN ${PROJECT_BINARY_DIR}/linked-in PARENT_SCOPE)
    target_link_options(${target} PRIVATE "LINKER:-Map=${map}")
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
        COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/linked-licences.sh ${map}
                ${PROJECT_BINARY_DIR}/linked-in "${PROJECT_NAME} ${PROJECT_VERSION}"
                ${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
        COMMENT "Reading what the static link put into ${target}, for its licences")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/packaging/linked-licences.sh)
endfunction()
