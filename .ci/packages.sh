# shellcheck shell=bash
# Sourced by CI's scripts: installs the Debian packages that a machine lacks, upgrading only what
# they need from the machine's own release, and never the C library.
#
#   installed PACKAGE[:ARCHITECTURE]   whether dpkg has it fully installed, for ARCHITECTURE (else the
#                                      machine's own, or all)
#   install_missing [APT_OPTION...] -- PACKAGE...
#                                      installs those of PACKAGEs not installed; refuses, before
#                                      changing anything, where that would upgrade the C library

installed() {
    local package=${1%%:*} architecture=${1#*:}
    [[ $1 == *:* ]] || architecture=$(dpkg --print-architecture)
    # One line per architecture that dpkg knows the package for, multi-arch packages included.
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$package" 2>/dev/null |
        grep -Eqx "($architecture|all) installed"
}

install_missing() {
    local -a options=() missing=()
    while (($# > 0)) && [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    local package
    for package in "$@"; do
        installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    echo "ci: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get "${options[@]}" update -q
    # An upgrade shows in apt's plan as "Inst PACKAGE [INSTALLED-VERSION] (NEW-VERSION ...)". A
    # package of the machine's own release may need a newer point release of another, which is
    # made and named; but the C library, which every build and test here runs on, is never
    # upgraded (a foreign libc6 would take the machine's own along, as it did once, and leave
    # qemu-user hanging).
    local upgrades
    upgrades=$(apt-get "${options[@]}" install --simulate --no-install-recommends "${missing[@]}" |
        sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' | paste -sd ' ')
    if [[ " $upgrades " =~ \ libc6(:[a-z0-9]+)?\  ]]; then
        echo "ci: installing ${missing[*]} would upgrade the C library ($upgrades):" \
            "install them by hand, or leave them out" >&2
        return 1
    fi
    [[ -z $upgrades ]] || echo "ci: installing ${missing[*]} also upgrades $upgrades"
    apt-get "${options[@]}" install -y -q --no-install-recommends "${missing[@]}"
}
