# shellcheck shell=bash
# The lists are read by the scripts that source this file.
# shellcheck disable=SC2034
# Sourced by CI's scripts: the Debian packages that CI needs, and how a machine gets those it lacks,
# upgrading only what they need from the machine's own release, and never the C library.
#
#   build_packages, debian_build_packages, host_packages
#                                      the lists below
#   cross_packages ARCHITECTURE [LINK...]
#                                      what a cross build for ARCHITECTURE needs
#   installed PACKAGE[:ARCHITECTURE]   whether dpkg has it fully installed, for ARCHITECTURE (else the
#                                      machine's own, or all)
#   absent ENTRY...                    the package of each PACKAGE:PROGRAM entry that is missing
#   release_apt_options SUITE          apt's options for that release's archive
#   install_missing [APT_OPTION...] -- PACKAGE...
#                                      installs those of PACKAGEs not installed; refuses, before
#                                      changing anything, where that would upgrade the C library

# The packages that the presets and every test need, on any Debian release, each with a program
# that shows it is there, or none where only dpkg can tell. The unversioned names follow each
# release's default clang. The README's prerequisites are a part of this list (CI checks that).
build_packages=(
    cmake:cmake make:make g++:g++ clang:clang++ libc++-dev: libc++abi-dev: libclang-rt-dev:
    libgtest-dev: llvm:llvm-cov valgrind:valgrind binutils:readelf git:git clang-tidy:clang-tidy
    clang-format:clang-format cppcheck:cppcheck shellcheck:shellcheck dpkg-dev:dpkg-shlibdeps
    lintian:lintian groff-base:groff man-db:man strip-nondeterminism:strip-nondeterminism
    glibc-source:
)
# And those of a Debian maintainer's build of the source archive (dh, and what
# dpkg-checkbuilddeps asks of every build), which runs on every release.
debian_build_packages=(debhelper:dh build-essential:)
# And those that only this machine's steps need: the benchmark's timer; Debian's reproducibility
# and installation tests (reprotest, with the clock, the directory order, a translated locale and
# diffoscope that it varies and explains with; piuparts, with adequate and debsums);
# the chroots of the other releases; and the cross builds' emulator. Each cross build's compiler
# and GoogleTest follow from its Debian architecture (cross_packages).
host_packages=(
    hyperfine:hyperfine reprotest:reprotest faketime:faketime disorderfs:disorderfs locales-all:
    diffoscope-minimal:diffoscope piuparts:piuparts adequate:adequate debsums:debsums
    debootstrap:debootstrap qemu-user:
)

# cross_packages ARCHITECTURE [LINK...]: the packages that a cross build for the Debian
# ARCHITECTURE needs: Debian's cross g++ for it, and the target's GoogleTest, Debian's multiarch
# libgtest-dev:ARCH where this machine's archive has a port of the architecture, else GoogleTest's
# sources (googletest), which the tests then build with the cross compiler. With a port, also the
# target's own C library: for a build whose program loads it (LINK "shared"), libc6:ARCH, whose
# symbols file dates each version the program needs of it for the package's Depends (the cross
# toolchain's copy has a shlibs file only, one bound for the whole library); for one that links it
# in ("static"), libc6-dev:ARCH, whose source the archive serves at its version (glibc-source), as
# the cross toolchain's copy's is not. Needs dpkg-dev, and apt's lists of the archive.
cross_packages() {
    echo "g++-$(dpkg-architecture -f -a"$1" -qDEB_HOST_GNU_TYPE 2>/dev/null)"
    if grep -hq "^Architectures:.* $1\( \|\$\)" /var/lib/apt/lists/*Release 2>/dev/null; then
        echo "libgtest-dev:$1"
        [[ " ${*:2} " != *" shared "* ]] || echo "libc6:$1"
        [[ " ${*:2} " != *" static "* ]] || echo "libc6-dev:$1"
    else
        echo googletest
    fi
}

# release_apt_options SUITE: apt's options for the Debian SUITE's archive, one per line: unstable's
# may carry a Release file whose date has passed, which is accepted for it alone.
release_apt_options() {
    [[ $1 != sid ]] || printf '%s\n' -o Acquire::Check-Valid-Until=false
}

# How long apt waits for another apt's lock on the package manager, in seconds.
apt_lock_timeout=600

installed() {
    local package=${1%%:*} architecture=${1#*:}
    [[ $1 == *:* ]] || architecture=$(dpkg --print-architecture)
    # One line per architecture that dpkg knows the package for, multi-arch packages included.
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$package" 2>/dev/null |
        grep -Ex "($architecture|all) installed" >/dev/null
}

absent() {
    local entry program
    for entry in "$@"; do
        program=${entry#*:}
        if [[ -n $program ]]; then
            command -v "$program" >/dev/null 2>&1 || echo "${entry%%:*}"
        else
            installed "${entry%%:*}" || echo "${entry%%:*}"
        fi
    done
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
    # Another apt (unattended upgrades, on a fresh machine) may hold the lock: apt waits for it,
    # and says so while it waits.
    options+=(-o DPkg::Lock::Timeout="$apt_lock_timeout")
    echo "ci: apt waits up to $apt_lock_timeout s for the package manager's lock where another holds it"
    apt-get "${options[@]}" update -q || return
    # A package that glibc builds (locales-all, libc6-dev:ARCH) is asked for at the installed C
    # library's version, which the archive keeps beside a newer point release: the newest would
    # take the C library along. Where the archive serves it at another version only, it is left
    # out and named, and the rest is installed: the steps that need it fail, the others run.
    local libc_version index served
    local -a refused=()
    libc_version=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)") || return
    for index in "${!missing[@]}"; do
        is_from_glibc "${options[@]}" -- "${missing[index]}" || continue
        if is_from_glibc "${options[@]}" -- "${missing[index]}=$libc_version"; then
            missing[index]+="=$libc_version"
        else
            served=$(apt-cache "${options[@]}" madison "${missing[index]}" | awk '{ print $3 }' | paste -sd ' ')
            echo "ci: cannot install ${missing[index]}: this machine's C library is $libc_version," \
                "and the archive serves ${missing[index]} at ${served:-no version} only" >&2
            refused+=("${missing[index]}")
            unset 'missing[index]'
        fi
    done
    missing=("${missing[@]}")
    # An upgrade shows in apt's plan as "Inst PACKAGE [INSTALLED-VERSION] (NEW-VERSION ...)". A
    # package of the machine's own release may need a newer point release of another, which is
    # made and named; but the C library, which every build and test here runs on, is never
    # upgraded (a foreign libc6 would take the machine's own along, as it did once, and leave
    # qemu-user hanging).
    local plan upgrades
    if ! plan=$(apt-get "${options[@]}" install --simulate --no-install-recommends "${missing[@]}" 2>&1); then
        echo "$plan" >&2
        echo "ci: apt cannot install ${missing[*]} together (above)" >&2
        return 1
    fi
    upgrades=$(sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' <<<"$plan" | paste -sd ' ')
    if [[ " $upgrades " =~ \ libc6(:[a-z0-9]+)?\  ]]; then
        echo "ci: installing ${missing[*]} would upgrade the C library ($upgrades):" \
            "install them by hand, or leave them out" >&2
        return 1
    fi
    [[ -z $upgrades ]] || echo "ci: installing ${missing[*]} also upgrades $upgrades"
    apt-get "${options[@]}" install -y -q --no-install-recommends "${missing[@]}" || return
    ((${#refused[@]} == 0)) || { echo "ci: not installed: ${refused[*]}" >&2; return 1; }
}
# is_from_glibc [APT_OPTION...] -- PACKAGE[=VERSION]: whether the archive serves PACKAGE (at
# VERSION) built from glibc's source. grep reads to the end, so that apt-cache is never cut off.
is_from_glibc() {
    local -a options=()
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    apt-cache "${options[@]}" show "$2" 2>/dev/null | grep -E '^Source: glibc( |$)' >/dev/null
}
