# cmake -P cmake/cross-presets.cmake: one line "PRESET ARCHITECTURE RELEASE LINK" for each configure
# preset of CMakePresets.json that builds for another Debian architecture (it sets, or inherits,
# NUMBER_SWAP_DEBIAN_ARCHITECTURE), in the file's order. RELEASE is the Debian release, by its
# code name, whose CI builds it: the preset's vendor field "number-swap": {"built-on": RELEASE},
# for a preset that another release builds (HACKING.md says why), else bookworm, the release that
# CI's machine runs (CI's release steps, .ci/run's release_steps, are built on every release
# besides).
# LINK is static where the preset links the C library in (NUMBER_SWAP_STATIC_PIE), else shared.
# The presets are the one list of the cross architectures and of where each is
# built; CI's steps and provisioning, and the README's check, read it from here. With -DNATIVE=ON
# (before -P), each preset that builds for the machine's own architecture follows as
# "PRESET - RELEASE LINK".
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON preset GET "${presets}" configurePresets ${index})
    string(JSON name GET "${preset}" name)
    set(preset_${name} "${preset}")
    list(APPEND names ${name})
endforeach()

# cache_variable_of(NAME CACHE_VARIABLE VARIABLE): the value of CACHE_VARIABLE that preset NAME
# sets, or the first that it inherits, or nothing.
function(cache_variable_of name cache_variable variable)
    string(JSON value ERROR_VARIABLE missing GET "${preset_${name}}" cacheVariables ${cache_variable})
    if(missing)
        set(value "")
        string(JSON inherits ERROR_VARIABLE missing GET "${preset_${name}}" inherits)
        if(NOT missing)
            string(JSON type TYPE "${preset_${name}}" inherits)
            if(type STREQUAL "STRING")
                set(parents ${inherits})
            else()
                set(parents)
                string(JSON parent_count LENGTH "${inherits}")
                math(EXPR parent_last "${parent_count} - 1")
                foreach(parent_index RANGE ${parent_last})
                    string(JSON parent GET "${inherits}" ${parent_index})
                    list(APPEND parents ${parent})
                endforeach()
            endif()
            foreach(parent IN LISTS parents)
                cache_variable_of(${parent} ${cache_variable} value)
                if(NOT value STREQUAL "")
                    break()
                endif()
            endforeach()
        endif()
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

foreach(name IN LISTS names)
    string(JSON hidden ERROR_VARIABLE missing GET "${preset_${name}}" hidden)
    if(hidden)
        continue()
    endif()
    cache_variable_of(${name} NUMBER_SWAP_DEBIAN_ARCHITECTURE architecture)
    string(JSON release ERROR_VARIABLE missing GET "${preset_${name}}" vendor number-swap built-on)
    if(missing)
        set(release bookworm)
    endif()
    cache_variable_of(${name} NUMBER_SWAP_STATIC_PIE static_pie)
    set(link shared)
    if(static_pie)
        set(link static)
    endif()
    if(architecture)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${architecture} ${release} ${link}")
    elseif(NATIVE)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} - ${release} ${link}")
    endif()
endforeach()
