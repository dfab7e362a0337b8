#!/usr/bin/env bash
# version-needs.sh PROGRAM [ARCHITECTURE [LIBRARY_DIR...]]: for each Debian package whose libraries
# PROGRAM needs versions of, one line "PACKAGE VERSION": the least version of the package that has
# them all. Each version need that `readelf -V` lists is dated by the symbols file of the package
# that installed the library for this architecture (/var/lib/dpkg/info/PACKAGE:ARCHITECTURE.symbols),
# the needs that no imported symbol carries included, such as GLIBC_ABI_DT_RELR, which
# dpkg-shlibdeps does not see. ARCHITECTURE is the machine's own unless given; LIBRARY_DIRs, where
# the target's libraries are for a program of another architecture (a cross toolchain's folders),
# are searched after the target's own multiarch folders, whose libraries (libc6:ARCH) come with
# their symbols files, and before the rest of the system's. Where the library comes from a cross
# toolchain alone, which has no symbols file, its shlibs file gives one bound for the whole
# library, which may be higher than the program needs. A need that neither dates, and a program whose
# dynamic section counts more libraries with version needs than were read, are errors: the answer
# would be a guess, or short.
set -euo pipefail
# Every tool's output is read by its English headings, which a translated locale would change.
export LC_ALL=C
program=$1
architecture=${2:-$(dpkg --print-architecture)}
library_dirs=("${@:3}")
info=/var/lib/dpkg/info

# "LIBRARY VERSION-NAME" for each version need of the program.
needs=$(readelf --version-info --wide "$program" | awk '
    /^Version needs section/ { inside = 1; next }
    /^Version (symbols|definition) section/ { inside = 0 }
    inside && / File: / { for (i = 1; i <= NF; i++) if ($i == "File:") library = $(i + 1) }
    inside && / Name: / { for (i = 1; i <= NF; i++) if ($i == "Name:") print library, $(i + 1) }')
# The dynamic section says, in a number, how many libraries the program needs versions of; each of
# them must have been read above, or the answer would be silently short.
expected=$(readelf --dynamic --wide "$program" | awk '$2 == "(VERNEEDNUM)" { print $3 }')
read_files=$(awk 'NF { print $1 }' <<<"$needs" | sort -u | sed '/^$/d' | wc -l)
if ((${expected:-0} != read_files)); then
    echo "version-needs: the dynamic section of $program counts ${expected:-0} libraries with version" \
        "needs, but readelf's listing gave $read_files" >&2
    exit 1
fi
[[ -n $needs ]] || exit 0

multiarch=$(dpkg-architecture -f -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
# owner LIBRARY: the package of this architecture that installed LIBRARY, found where the loader
# looks for it.
owner() {
    local directory owner
    for directory in /lib/"$multiarch" /usr/lib/"$multiarch" "${library_dirs[@]}" /lib /usr/lib /lib64; do
        owner=$(dpkg-query --search "$directory/$1" 2>/dev/null | sed -n '1s/: .*//p')
        if [[ -n $owner ]]; then
            echo "${owner%:*}"
            return
        fi
    done
}

declare -A least
while read -r library version; do
    package=$(owner "$library")
    symbols=$info/$package:$architecture.symbols
    [[ -f $symbols ]] || symbols=$info/$package.symbols
    since=
    if [[ -n $package && -f $symbols ]]; then
        since=$(awk -v library="$library" -v need="$version@$version" '
            /^[^ |*#]/ { block = ($1 == library); next }
            block && $1 == need { print $2; exit }' "$symbols")
    elif [[ -n $package && -f $info/$package.shlibs ]]; then
        # A cross toolchain's copy of the target's library comes with a shlibs file only, which
        # gives one bound for the whole library ("libc 6 libc6:arm64 (>= 2.36)"): no lower than
        # any single version needs, and naming the target's own package.
        read -r since_package since < <(awk -v name="${library%%.so*}" -v soversion="${library##*.so.}" '
            $1 == name && $2 == soversion { sub(/:.*/, "", $3); gsub(/[()>= ]/, "", $5); print $3, $5; exit }' \
            "$info/$package.shlibs")
        package=${since_package:-$package}
    fi
    if [[ -z $since ]]; then
        echo "version-needs: no symbols file for $architecture dates $version of $library" \
            "(package: ${package:-none found})" >&2
        exit 1
    fi
    if [[ -z ${least[$package]:-} ]] || dpkg --compare-versions "$since" gt "${least[$package]}"; then
        least[$package]=$since
    fi
done <<<"$needs"
for package in "${!least[@]}"; do
    echo "$package ${least[$package]}"
done | sort
