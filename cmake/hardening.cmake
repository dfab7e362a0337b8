# Provides number_swap_hardening: the program built as the strictest distributions build their
# packages. HACKING.md (Hardening) lists each protection and where the tests check it. Provides
# NUMBER_SWAP_OWN_FORTIFY, ON where the project chooses the _FORTIFY_SOURCE level, OFF where the
# builder's flags do.
include(CheckPIESupported)

check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The toolchain cannot link position-independent executables: ${pie_message}")
endif()
add_library(number_swap_hardening INTERFACE)
# Every target linked to this one is position-independent, and its executables are PIE.
set_target_properties(number_swap_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(number_swap_hardening INTERFACE -fstack-protector-strong)
target_link_options(number_swap_hardening INTERFACE
    LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)

# Stack clash protection, and each architecture's landing pads for indirect branches, each only
# where the compiler really acts on it.
set(hardening_flags -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
    list(APPEND hardening_flags -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND hardening_flags -mbranch-protection=standard)
endif()
foreach(flag IN LISTS hardening_flags)
    string(MAKE_C_IDENTIFIER "NUMBER_SWAP_TAKES${flag}" check)
    number_swap_flag_works(${check} COMPILE ${flag})
    if(${check})
        target_compile_options(number_swap_hardening INTERFACE ${flag})
    else()
        message(STATUS "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} does not act on ${flag} "
                       "for ${CMAKE_SYSTEM_PROCESSOR}: the program is built without it")
    endif()
endforeach()

# The C++ library's own precondition checks. Each library reads only its own macro, so both are
# defined wherever the compiler can build on both. libc++ has spelt its switch three ways: from
# libc++ 18 on they are the "fast" hardening mode; libc++ 15 to 17 call them assertions; older ones
# take _LIBCPP_DEBUG=0. Each newer libc++ ignores the older spellings without a word, and Debian's
# defaults to no checks at all, so the spelling is found from the headers (<cstddef> brings in
# libc++'s configuration, where each mechanism names its settings), and the hardening probe checks
# that it took.
target_compile_definitions(number_swap_hardening INTERFACE _GLIBCXX_ASSERTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(setting IN ITEMS HARDENING_MODE_FAST ENABLE_ASSERTIONS_DEFAULT)
        number_swap_builds(NUMBER_SWAP_LIBCXX_HAS_${setting}
            "#include <cstddef>\n#ifndef _LIBCPP_${setting}\n#error\n#endif\nint main() {}"
            -stdlib=libc++ "")
    endforeach()
    if(NUMBER_SWAP_LIBCXX_HAS_HARDENING_MODE_FAST)
        set(libcxx_assertions _LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_FAST)
    elseif(NUMBER_SWAP_LIBCXX_HAS_ENABLE_ASSERTIONS_DEFAULT)
        set(libcxx_assertions _LIBCPP_ENABLE_ASSERTIONS=1)
    else()
        set(libcxx_assertions _LIBCPP_DEBUG=0)
    endif()
    target_compile_definitions(number_swap_hardening INTERFACE ${libcxx_assertions})
endif()

# A builder that chooses its own _FORTIFY_SOURCE (Debian's CPPFLAGS, Fedora's -Wp,-U...,-D...) keeps
# it; defining it a second time would only warn.
set(NUMBER_SWAP_OWN_FORTIFY ON)
foreach(flags_variable IN ITEMS CMAKE_CXX_FLAGS CMAKE_C_FLAGS CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}
                                CMAKE_C_FLAGS_${CMAKE_BUILD_TYPE})
    string(TOUPPER "${flags_variable}" flags_variable)
    if("${${flags_variable}}" MATCHES "_FORTIFY_SOURCE")
        set(NUMBER_SWAP_OWN_FORTIFY OFF)
    endif()
endforeach()
if(NUMBER_SWAP_OWN_FORTIFY)
    target_compile_definitions(number_swap_hardening INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=3>)
else()
    message(STATUS "_FORTIFY_SOURCE is left as the builder's flags set it")
endif()
