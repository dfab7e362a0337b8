// Compiled with the program's hardening options, this fails to build when one of those that the
// compiler announces is not in effect. Position independence, immediate binding and the landing pad
// at the start of main are properties of the link and are read from the program itself; stack clash
// protection announces itself in neither, and shows only in a function with a large frame.
#include <cstdio>  // brings in the C library's feature macros

#if !defined(__SSP_STRONG__) && !defined(__SSP_ALL__)
#error "the program is compiled without -fstack-protector-strong"
#endif
#if defined(NUMBER_SWAP_FORTIFY_LEVEL) && defined(__OPTIMIZE__) && \
    (!defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < NUMBER_SWAP_FORTIFY_LEVEL)
#error "an optimised build of the program lacks the checked libc calls of its _FORTIFY_SOURCE level"
#endif
#if !defined(_GLIBCXX_ASSERTIONS)
#error "the program is compiled without the C++ library's assertions (_GLIBCXX_ASSERTIONS)"
#endif
#if defined(__x86_64__) && (!defined(__CET__) || (__CET__ & 1) == 0)
#error "the program is compiled without indirect-branch landing pads (-fcf-protection)"
#endif
