# The program built as the strictest distributions build theirs. Each protection is added where the
# toolchain takes it and the builder's own flags leave it unset, since ours would come after theirs
# and win: a distributor's choice, -fcf-protection=none say, stands.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported(OUTPUT_VARIABLE pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The toolchain cannot link position-independent executables: ${pie_message}")
endif()
set_target_properties(number_swap_build PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(builder_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(builder_link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")

# Each is "FLAG!the pattern of the builder's flags that set the same thing".
set(compile_protections "-fstack-protector-strong!-f(no-)?stack-protector"
                        "-fstack-clash-protection!-f(no-)?stack-clash-protection")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
    list(APPEND compile_protections "-fcf-protection!-fcf-protection")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND compile_protections "-mbranch-protection=standard!-mbranch-protection")
endif()
# Unoptimised code checks no libc call, so a Debug build is left without FORTIFY.
if(NOT build_type STREQUAL "DEBUG")
    list(APPEND compile_protections "-D_FORTIFY_SOURCE=3!-[DU]_FORTIFY_SOURCE")
endif()
set(link_protections "LINKER:-z,relro!-z[, ]*(no)?relro" "LINKER:-z,now!-z[, ]*(now|lazy)"
                     "LINKER:-z,noexecstack!-z[, ]*(no)?execstack")

foreach(kind IN ITEMS compile link)
    foreach(protection IN LISTS ${kind}_protections)
        string(REPLACE "!" ";" protection "${protection}")
        list(GET protection 0 flag)
        list(GET protection 1 builders)
        string(MAKE_C_IDENTIFIER "NUMBER_SWAP_TAKES${flag}" taken)
        if(" ${builder_${kind}_flags}" MATCHES "[ ,]${builders}")
            message(STATUS "${flag} is left out: the builder's flags choose it themselves")
        elseif(kind STREQUAL "compile")
            check_cxx_compiler_flag(${flag} ${taken})
            if(${taken})
                target_compile_options(number_swap_build INTERFACE ${flag})
            endif()
        else()
            check_linker_flag(CXX ${flag} ${taken})
            if(${taken})
                target_link_options(number_swap_build INTERFACE ${flag})
            endif()
        endif()
    endforeach()
endforeach()
