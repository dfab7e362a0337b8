// Compiled as the program is, this fails to build when one of the hardening options that the
// compiler and the C library announce in a macro is not in effect (HACKING.md, Hardening, lists
// them all and what checks the rest).
#include <cstdio>  // brings in the C library's feature macros

#if !defined(__SSP_STRONG__) && !defined(__SSP_ALL__)
#error "the program is compiled without -fstack-protector-strong"
#endif
#if defined(NUMBER_SWAP_FORTIFY_LEVEL) && !defined(__OPTIMIZE__)
#error "the program is built without optimisation, in which _FORTIFY_SOURCE checks no libc call"
#elif defined(NUMBER_SWAP_FORTIFY_LEVEL) && \
    (!defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < NUMBER_SWAP_FORTIFY_LEVEL)
#error "the program lacks the checked libc calls of its _FORTIFY_SOURCE level"
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (!defined(__CET__) || (__CET__ & 1) == 0)
#error "the program is compiled without indirect-branch landing pads (-fcf-protection)"
#endif
