# Provides number_swap_hardening: hardening as the strictest distributions build their packages.
# Position-independent, stack protector and stack clash protection, checked libc calls in optimised
# builds, the C++ library's own checks, indirect-branch landing pads where the architecture has
# them, read-only relocations bound at start and a stack that cannot execute. NUMBER_SWAP_OWN_FORTIFY is ON where the project chooses
# the _FORTIFY_SOURCE level, OFF where the builder's flags do.
include(CheckPIESupported)

check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The toolchain cannot link position-independent executables: ${pie_message}")
endif()
add_library(number_swap_hardening INTERFACE)
target_compile_options(number_swap_hardening INTERFACE -fstack-protector-strong)
# Stack clash protection everywhere, and the landing pads of each architecture for indirect
# branches: x86-64's endbr64 (-fcf-protection), and arm64's pointer authentication and BTI
# (-mbranch-protection=standard). Each where the compiler really acts on it.
set(hardening_flags -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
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
target_compile_definitions(number_swap_hardening INTERFACE _GLIBCXX_ASSERTIONS)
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
target_link_options(number_swap_hardening INTERFACE
    LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
