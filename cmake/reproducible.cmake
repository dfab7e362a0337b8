# Provides number_swap_reproducible: the program's bytes do not depend on where it is built. The
# source and build folders are mapped out of the debug information and of any __FILE__, so that a
# RelWithDebInfo build in another folder has the same build ID. Coverage keeps the real paths, by
# which llvm-cov finds the sources.
add_library(number_swap_reproducible INTERFACE)
# The build folder is usually inside the source folder, and its map must win for what is in it:
# g++ takes the last map that matches, clang++ the longest, so the build folder's comes last.
# Under g++'s link-time optimisation (-flto in the builder's flags) the link compiles again and
# records the folder it runs in, so the link takes the maps too; clang++ keeps the compile's.
if(NOT NUMBER_SWAP_COVERAGE)
    set(prefix_maps "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
    target_compile_options(number_swap_reproducible INTERFACE ${prefix_maps})
    target_link_options(number_swap_reproducible INTERFACE "$<$<CXX_COMPILER_ID:GNU>:${prefix_maps}>")
endif()
