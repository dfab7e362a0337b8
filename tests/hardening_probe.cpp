// Compiled with the program's hardening options, this fails to build when they are not in effect
// where they must be. The checked libc calls are visible only here, at compile time: the program
// happens to make no call that the checks would rewrite. Position independence is a property of
// the link and is read from the program itself.
#include <cstdio>  // brings in the C library's feature macros

#if !defined(__SSP_STRONG__) && !defined(__SSP_ALL__)
#error "the program is compiled without -fstack-protector-strong"
#endif
#if defined(__OPTIMIZE__) && (!defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 2)
#error "an optimised build of the program lacks the checked libc calls of _FORTIFY_SOURCE=2"
#endif
