#!/usr/bin/env bash
# depends.sh PROGRAM [ARCHITECTURE [LIBRARY_DIR...]]: the Depends line of a Debian package holding
# PROGRAM. dpkg-shlibdeps gives the packages of the libraries PROGRAM loads, dated by the symbols it
# imports; each bound is raised to the least version that has all of PROGRAM's version needs
# (version-needs.sh), which dpkg-shlibdeps does not read where no imported symbol carries them.
# LIBRARY_DIRs are where the target's libraries are, for a program of another architecture.
set -euo pipefail
program=$(realpath "$1")
architecture=${2:-$(dpkg --print-architecture)}
shift $(($# < 2 ? $# : 2))
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
    echo "depends: dpkg-shlibdeps is not installed (Debian: apt-get install dpkg-dev); without it" \
        "the package would not say which libraries it needs" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
touch "$scratch/debian/control"
library_options=()
for directory in "$@"; do
    library_options+=("-l$directory")
done
# dpkg-shlibdeps warns that the program is not in a package's folder, which it need not be here.
found=$(cd "$scratch" && DEB_HOST_ARCH=$architecture dpkg-shlibdeps -O "${library_options[@]}" \
    "$program" 2> >(grep -v "should already be installed in their package's directory" >&2))
found=${found#shlibs:Depends=}
# A cross toolchain's libraries name the target's packages by architecture ("libc6:arm64"); in a
# package of that architecture they are its own.
found=${found//:$architecture /' '}

declare -A least
while read -r package version; do
    least[$package]=$version
done < <(bash "$(dirname "$0")/version-needs.sh" "$program" "$architecture")

entries=()
IFS=',' read -r -a listed <<<"$found"
for entry in "${listed[@]}"; do
    entry=$(sed 's/^ *//; s/ *$//' <<<"$entry")
    [[ -n $entry ]] || continue
    # A plain "PACKAGE (>= VERSION)" whose bound a version need raises.
    if [[ $entry =~ ^([^ |]+)( \(>= ([^\)]+)\))?$ ]] && [[ -n ${least[${BASH_REMATCH[1]}]:-} ]]; then
        package=${BASH_REMATCH[1]}
        version=${BASH_REMATCH[3]}
        if [[ -z $version ]] || dpkg --compare-versions "${least[$package]}" gt "$version"; then
            version=${least[$package]}
        fi
        entry="$package (>= $version)"
        unset "least[$package]"
    fi
    entries+=("$entry")
done
for package in "${!least[@]}"; do
    entries+=("$package (>= ${least[$package]})")
done
(IFS=','; echo "${entries[*]}") | sed 's/,/, /g'
