# shellcheck shell=bash
# Sourced by the checks of a Debian package, after tests/common.sh: lintian at every level, and the
# oracle of the package's Depends, which works the bounds out from the program itself, sharing no
# code with the packaging's scripts. They read the caller's architecture (the Debian architecture
# of the program), objdump (the objdump that reads it) and library_dirs (where a cross toolchain
# keeps the target's libraries, if any).
#
#   lint DEB                      lintian reports nothing on DEB, at any level to pedantic
#   expected_depends PROGRAM      "PACKAGE BOUND" for each package whose libraries PROGRAM loads
#   depends_is_exact DEB PROGRAM  DEB's Depends is exactly that
# shellcheck disable=SC2154 # the caller's variables, as above

lint() { lintian --info --display-info --pedantic --fail-on error,warning,info,pedantic "$1" 2>/dev/null; }

# expected_depends PROGRAM: "PACKAGE BOUND" for each package whose libraries PROGRAM loads, worked
# out apart from the packaging's scripts, as the oracle of the Depends check: objdump lists the
# libraries needed, their version needs and the imported symbols; grep finds each of those in the
# symbols file of the package that installed the library, the target's own (libc6:ARCH) before a
# cross toolchain's copy (a library with none, as a cross toolchain's, has a shlibs file, which
# gives the one bound for all of it); and the highest bound is the package's.
expected_depends() {
    local multiarch library directory path package info name soversion
    multiarch=$(dpkg-architecture -f -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
    LC_ALL=C "$objdump" -p "$1" >"$scratch/headers"
    # "SYMBOL@VERSION" for each import, VERSION "Base" where it has none.
    LC_ALL=C "$objdump" -T "$1" | sed -nE \
        -e 's/.*[*]UND[*][[:space:]]+[0-9a-f]+[[:space:]]+\(([^)]+)\)[[:space:]]+([^ ]+)$/\2@\1/p' \
        -e 's/.*[*]UND[*][[:space:]]+[0-9a-f]+[[:space:]]+Base[[:space:]]+([^ ]+)$/\1@Base/p' >"$scratch/imports"
    : >"$scratch/bounds"
    while read -r library; do
        package=
        for directory in "/lib/$multiarch" "/usr/lib/$multiarch" "${library_dirs[@]}" /lib /usr/lib; do
            path=$directory/$library
            [[ -e $path ]] || continue
            package=$(dpkg-query --search "$path" 2>/dev/null | sed -n 1p | sed 's/: .*//') || true
            [[ -z $package ]] || break
        done
        [[ -n $package ]] || { echo "no package installed $library" >&2; return 1; }
        [[ $package == *:* ]] || package+=":$architecture"
        # dpkg names a multi-arch package's files PACKAGE:ARCHITECTURE.*, another's PACKAGE.*.
        info=/var/lib/dpkg/info/$package
        [[ -f $info.symbols || -f $info.shlibs ]] || info=/var/lib/dpkg/info/${package%%:*}
        if [[ -f $info.symbols ]]; then
            sed -n "/^  required from $library:\$/,/^  [^ ]/p" "$scratch/headers" |
                awk 'NF == 4 { print $4 }' >"$scratch/versions"
            # " VERSION@VERSION " for each version need, and " SYMBOL@VERSION " for each import of
            # one of them or of no version.
            awk 'NR == FNR { wanted[$1] = 1; print " " $1 "@" $1 " "; next }
                { split($0, part, "@"); if (part[2] in wanted || part[2] == "Base") print " " $0 " " }' \
                "$scratch/versions" "$scratch/imports" >"$scratch/patterns"
            # A library needed but nothing taken from (libm, for s390x's static libstdc++) dates
            # nothing.
            { grep -F -f "$scratch/patterns" "$info.symbols" || true; } |
                awk -v package="${package%%:*}" '{ print package, $2 }' >>"$scratch/bounds"
        else
            name=${library%%.so*}
            soversion=${library##*.so.}
            awk -v name="$name" -v soversion="$soversion" '$1 == name && $2 == soversion {
                sub(/:.*/, "", $3); sub(/\)$/, "", $5); print $3, $5; exit }' "$info.shlibs" >>"$scratch/bounds"
        fi
    done < <(awk '$1 == "NEEDED" { print $2 }' "$scratch/headers")
    sort -k1,1 -k2,2V "$scratch/bounds" | awk '{ bound[$1] = $2 } END { for (p in bound) print p, bound[p] }' |
        sort
}
# depends_is_exact DEB PROGRAM: DEB's Depends names each package of expected_depends once, with its
# bound (none lower, which could install where the program cannot start, nor higher than needed),
# and names nothing else.
depends_is_exact() {
    local depends
    depends=$(dpkg-deb --field "$1" Depends)
    expected_depends "$2" >"$scratch/expected-depends" || return 1
    [[ -s $scratch/expected-depends ]] || { echo "the program needs no library version" >&2; return 1; }
    tr ',' '\n' <<<"$depends" | sed -nE 's/^ *([^ ]+) \(>= ([^)]+)\)$/\1 \2/p' | sort >"$scratch/depends"
    if ! cmp -s "$scratch/depends" "$scratch/expected-depends" ||
        [[ $(tr ',' '\n' <<<"$depends" | wc -l) != $(wc -l <"$scratch/depends") ]]; then
        echo "Depends: $depends; but the program needs $(sed 's/ / (>= /; s/$/)/' "$scratch/expected-depends" |
            paste -sd, - | sed 's/,/, /g'), each once" >&2
        return 1
    fi
}
