# cmake -P cmake/cross-presets.cmake: one line "PRESET ARCHITECTURE RELEASE" for each configure
# preset of CMakePresets.json that builds for another Debian architecture (it sets, or inherits,
# NUMBER_SWAP_DEBIAN_ARCHITECTURE), in the file's order. RELEASE is the Debian release, by its
# code name, whose CI builds it: the preset's vendor field "number-swap": {"built-on": RELEASE},
# for a preset that needs a later release's toolchain, else bookworm, the release that CI's
# machine runs (CI's release steps, .ci/run's release_steps, are built on every release besides).
# The presets are the one list of the cross architectures and of where each is
# built; CI's steps and provisioning, and the README's check, read it from here. With -DNATIVE=ON
# (before -P), each preset that builds for the machine's own architecture follows as
# "PRESET - RELEASE".
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON preset GET "${presets}" configurePresets ${index})
    string(JSON name GET "${preset}" name)
    set(preset_${name} "${preset}")
    list(APPEND names ${name})
endforeach()

# architecture_of(NAME VARIABLE): the architecture that preset NAME sets, or the first that it
# inherits, or nothing.
function(architecture_of name variable)
    string(JSON architecture ERROR_VARIABLE missing
           GET "${preset_${name}}" cacheVariables NUMBER_SWAP_DEBIAN_ARCHITECTURE)
    if(missing)
        set(architecture "")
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
                architecture_of(${parent} architecture)
                if(architecture)
                    break()
                endif()
            endforeach()
        endif()
    endif()
    set(${variable} "${architecture}" PARENT_SCOPE)
endfunction()

foreach(name IN LISTS names)
    string(JSON hidden ERROR_VARIABLE missing GET "${preset_${name}}" hidden)
    architecture_of(${name} architecture)
    if(hidden)
        continue()
    endif()
    string(JSON release ERROR_VARIABLE missing GET "${preset_${name}}" vendor number-swap built-on)
    if(missing)
        set(release bookworm)
    endif()
    if(architecture)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${architecture} ${release}")
    elseif(NATIVE)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} - ${release}")
    endif()
endforeach()
