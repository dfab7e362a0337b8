// Compiled as the program is, on its runtime, this fails to build when one of the hardening
// options that the compiler and the C and C++ libraries announce in a macro is not in effect
// (HACKING.md, Hardening, lists them all and what checks the rest).
#include <cstdio>  // brings in the C library's feature macros and the C++ library's configuration

#if !defined(__SSP_STRONG__) && !defined(__SSP_ALL__)
#error "the program is compiled without -fstack-protector-strong"
#endif
#if defined(NUMBER_SWAP_FORTIFY_LEVEL) && !defined(__OPTIMIZE__)
#error "the program is built without optimisation, in which _FORTIFY_SOURCE checks no libc call"
#elif defined(NUMBER_SWAP_FORTIFY_LEVEL) && \
    (!defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < NUMBER_SWAP_FORTIFY_LEVEL)
#error "the program lacks the checked libc calls of its _FORTIFY_SOURCE level"
#endif
#if defined(NUMBER_SWAP_ON_LIBCXX) && !defined(_LIBCPP_VERSION)
#error "the probe is not compiled on libc++, the program's runtime"
#endif
// libc++'s checks, by the mechanism that this version of it has.
#if defined(_LIBCPP_VERSION) && defined(_LIBCPP_HARDENING_MODE_NONE)
#if !defined(_LIBCPP_HARDENING_MODE) || _LIBCPP_HARDENING_MODE == _LIBCPP_HARDENING_MODE_NONE
#error "the program is compiled in libc++'s hardening mode none: no library assertions"
#endif
#elif defined(_LIBCPP_VERSION) && defined(_LIBCPP_ENABLE_ASSERTIONS_DEFAULT)
#if !_LIBCPP_ENABLE_ASSERTIONS
#error "the program is compiled without libc++'s assertions (_LIBCPP_ENABLE_ASSERTIONS)"
#endif
#elif defined(_LIBCPP_VERSION) && (!defined(_LIBCPP_DEBUG_LEVEL) || _LIBCPP_DEBUG_LEVEL < 1)
#error "the program is compiled without libc++'s assertions (_LIBCPP_DEBUG_LEVEL, _LIBCPP_DEBUG=0)"
#endif
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_ASSERTIONS)
#error "the program is compiled without libstdc++'s assertions (_GLIBCXX_ASSERTIONS)"
#endif
#if !defined(_LIBCPP_VERSION) && !defined(__GLIBCXX__)
#error "the probe is compiled on neither libc++ nor libstdc++"
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (!defined(__CET__) || (__CET__ & 1) == 0)
#error "the program is compiled without indirect-branch landing pads (-fcf-protection)"
#endif
