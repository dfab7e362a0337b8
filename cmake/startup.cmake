# Provides number_swap_fast_startup: the program linked to start fast, in two parts that the
# start-up checks' own tests build without. number_swap_gc_sections drops every function of the
# runtime archives that the program does not reach (they keep each in its own section);
# number_swap_packed_relocations stores its relative relocations packed, with
# NUMBER_SWAP_PACKED_RELOCATIONS and where the linker can (NUMBER_SWAP_HAVE_PACKED_RELOCS), which
# glibc 2.36 and later apply in a fraction of the time.
# doc/start-up.md measures each.
add_library(number_swap_gc_sections INTERFACE)
target_link_options(number_swap_gc_sections INTERFACE LINKER:--gc-sections)

add_library(number_swap_packed_relocations INTERFACE)
if(NUMBER_SWAP_PACKED_RELOCATIONS)
    number_swap_flag_works(NUMBER_SWAP_HAVE_PACKED_RELOCS LINK -Wl,-z,pack-relative-relocs)
    if(NUMBER_SWAP_HAVE_PACKED_RELOCS)
        target_link_options(number_swap_packed_relocations INTERFACE LINKER:-z,pack-relative-relocs)
    endif()
endif()

add_library(number_swap_fast_startup INTERFACE)
target_link_libraries(number_swap_fast_startup INTERFACE number_swap_gc_sections
                                                         number_swap_packed_relocations)
