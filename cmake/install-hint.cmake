# Provides number_swap_install_hint(VARIABLE PACKAGE...): VARIABLE becomes the words by which every
# message of the build names what to install, "(Debian: apt-get install PACKAGE...)".
function(number_swap_install_hint variable)
    list(JOIN ARGN " " packages)
    set(${variable} "(Debian: apt-get install ${packages})" PARENT_SCOPE)
endfunction()
