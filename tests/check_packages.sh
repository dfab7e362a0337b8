#!/usr/bin/env bash
# Builds the Debian package and the tarball from a configured build folder into a scratch folder,
# and fails unless: lintian reports no error and no warning on the package; the package holds the
# stripped program, its compressed manual page (titled with this version), the copyright file and
# the changelog, and depends on libc6 at a version that has everything the program needs; the
# program unpacked from each package writes exactly the report; the tarball holds bin/number-swap
# and the manual page, and lists its top folder and each entry once; every folder of both has mode
# 0755; and the manual page renders without a warning and fits an 80-column terminal. Nothing is
# installed into the machine. With --static (a -static-pie build, whose release is the tarball
# alone), there is no Debian package, and the tarball must also carry BUILT-WITH, which names the
# C library's package, and the licences of what is linked in, the C library's LGPL-2.1 among them.
#
#   check_packages.sh [--static] [--library-path=DIR:...] BUILD_DIR VERSION ARCHITECTURE PROCESSOR
#                     [RUNNER...]
#
# ARCHITECTURE is the package's Debian architecture (amd64, arm64), PROCESSOR the program's
# (x86_64, aarch64), and RUNNER what runs a program built for it (an emulator), if anything. The
# library path lists where a cross toolchain keeps the target's libraries.
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
static=false
if [[ ${1:-} == --static ]]; then
    static=true
    shift
fi
library_dirs=()
if [[ ${1:-} == --library-path=* ]]; then
    IFS=: read -r -a library_dirs <<<"${1#--library-path=}"
    shift
fi
build=$1
version=$2
architecture=$3
processor=$4
runner=("${@:5}")
tools=(cpack:cmake groff:groff-base man:man-db readelf:binutils)
$static || tools+=(dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev dpkg-architecture:dpkg-dev lintian:lintian)
for tool in "${tools[@]}"; do
    require "${tool%%:*}" "${tool#*:}"
done
packaging=$(dirname "$0")/../packaging

# lintian's findings, every level shown; errors and warnings fail.
lint() { lintian --info --display-info --pedantic --fail-on error,warning "$deb" 2>/dev/null; }
# reports_exactly PROGRAM: PROGRAM exits 0 having written exactly the report.
reports_exactly() {
    "${runner[@]}" "$1" >"$scratch/report" 2>"$scratch/errors" && cmp -s "$scratch/report" "$expected/report.txt" &&
        [[ ! -s $scratch/errors ]]
}
# renders_cleanly PAGE: groff and man render the compressed PAGE without a word of warning, and
# every line fits an 80-column terminal (measured in ASCII, where each character is one byte).
renders_cleanly() {
    zcat "$1" >"$scratch/page.1" &&
        [[ -z $(groff -man -ww -z "$scratch/page.1" 2>&1) ]] &&
        [[ -z $(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$scratch/page.1" 2>&1 >/dev/null) ]] &&
        [[ -z $(MANWIDTH=80 man -E ascii -l "$scratch/page.1" 2>/dev/null | awk 'length > 80') ]]
}
# stripped PROGRAM: PROGRAM has no symbol table.
stripped() {
    readelf --section-headers --wide "$1" >"$scratch/sections" &&
        ! grep -q '[[:space:]]\.symtab[[:space:]]' "$scratch/sections"
}

# covers_version_needs PROGRAM: for every package whose library versions PROGRAM needs, Depends
# names that package with a lower bound no lower than the least version that has them all. Every
# entry of Depends must hold, so where it names the package more than once (dpkg-shlibdeps' bound
# and the version needs'), the highest bound is the one in effect.
covers_version_needs() {
    local depends package least bound each
    depends=$(dpkg-deb --field "$deb" Depends)
    bash "$packaging/version-needs.sh" "$1" "$architecture" "${library_dirs[@]}" >"$scratch/needs" ||
        return 1
    [[ -s $scratch/needs ]] || return 1
    while read -r package least; do
        bound=
        while read -r each; do
            if [[ -z $bound ]] || dpkg --compare-versions "$each" gt "$bound"; then
                bound=$each
            fi
        done < <(tr ',' '\n' <<<"$depends" |
            sed -n "s/^ *$package\(:$architecture\)\{0,1\} (>= \(.*\))$/\2/p")
        if [[ -z $bound ]] || dpkg --compare-versions "$bound" lt "$least"; then
            echo "Depends: $depends; but the program needs $package $least" >&2
            return 1
        fi
    done <"$scratch/needs"
}
# titled PAGE: the compressed PAGE's title line names this version and a date.
titled() {
    zcat "$1" | grep -Eq "^\.TH NUMBER-SWAP 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"number-swap $version\" "
}
# readable_by_all TAR_LISTING: every folder that a `tar -tv` listing shows has mode 0755.
readable_by_all() { ! grep '^d' "$1" | grep -qv '^drwxr-xr-x '; }
# carries_each_copyright DOC_DIR: every package that DOC_DIR/BUILT-WITH names has its copyright
# file in DOC_DIR/licences.
carries_each_copyright() {
    local archive package found=0
    while read -r archive package _; do
        [[ $archive == *.a: ]] || continue
        [[ -s $1/licences/$package.copyright ]] || return 1
        found=$((found + 1))
    done <"$1/BUILT-WITH"
    ((found > 0))
}
# listed_once LISTING: a `tar -t` LISTING names each entry once, its top folder first.
listed_once() { [[ $(head -n1 "$1") == "$top/" && -z $(sort "$1" | uniq -d) ]]; }
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$scratch/out/number-swap_${version}_${architecture}.deb
top=number-swap-${version}-Linux-${processor}
tarball=$scratch/out/$top.tar.gz
top=number-swap-${version}-Linux-${processor}
$static && top+=-static
tarball=$scratch/out/$top.tar.gz
check "the tarball is named $top.tar.gz" test -f "$tarball"

if $static; then
    check "no Debian package is made" bash -c "! compgen -G '$scratch/out/*.deb' >/dev/null"
else
    deb=$scratch/out/number-swap_${version}_${architecture}.deb
    check "the Debian package is named ${deb##*/}" test -f "$deb"
    check "lintian reports no error and no warning" lint
    mkdir "$scratch/deb"
    dpkg-deb -x "$deb" "$scratch/deb"
    root=$scratch/deb/usr
    check "the packaged program writes exactly the report" reports_exactly "$root/bin/number-swap"
    check "the packaged program is stripped" stripped "$root/bin/number-swap"
    check "the package's manual page renders cleanly" renders_cleanly "$root/share/man/man1/number-swap.1.gz"
    check "the package holds the copyright file" grep -q '^License: Expat$' "$root/share/doc/number-swap/copyright"
    check "the package's changelog names this version" \
        bash -c "zcat '$root/share/doc/number-swap/changelog.gz' | head -n1 | grep -qF 'number-swap ($version)'"
    check "the package is for $architecture" \
        bash -c "[[ \$(dpkg-deb --field '$deb' Architecture) == '$architecture' ]]"
    check "the package depends on libc6" \
        bash -c "dpkg-deb --field '$deb' Depends | grep -q '^libc6'"
    check "the package's Depends covers every version the program needs" \
        covers_version_needs "$root/bin/number-swap"
    check "the package's manual page names version $version and a date" \
        titled "$root/share/man/man1/number-swap.1.gz"
    dpkg-deb --fsys-tarfile "$deb" | tar -tv >"$scratch/deb-listing"
    check "every folder of the package has mode 0755" readable_by_all "$scratch/deb-listing"
fi

mkdir "$scratch/tar"
tar -xzf "$tarball" -C "$scratch/tar"
unpacked=$scratch/tar/$top
check "the tarball holds bin/number-swap" test -x "$unpacked/bin/number-swap"
check "the tarball's program writes exactly the report" reports_exactly "$unpacked/bin/number-swap"
check "the tarball holds the manual page" test -f "$unpacked/share/man/man1/number-swap.1.gz"
check "the tarball holds the licence" test -f "$unpacked/share/doc/number-swap/LICENSE"
tar -tvzf "$tarball" >"$scratch/tar-listing"
check "every folder of the tarball has mode 0755" readable_by_all "$scratch/tar-listing"
tar -tzf "$tarball" >"$scratch/tar-names"
check "the tarball lists its top folder and every entry once" listed_once "$scratch/tar-names"
if $static; then
    check "the tarball's program is stripped" stripped "$unpacked/bin/number-swap"
    check "the tarball's manual page renders cleanly" renders_cleanly "$unpacked/share/man/man1/number-swap.1.gz"
    check "the tarball's BUILT-WITH names the C library's package and version" \
        grep -Eq '^libc\.a: [a-z0-9.+-]+ [0-9]' "$unpacked/share/doc/number-swap/BUILT-WITH"
    check "the tarball carries the C library's licence (LGPL-2.1)" \
        test -f "$unpacked/share/doc/number-swap/licences/LGPL-2.1"
    check "the tarball carries the copyright file of each package linked in" \
        carries_each_copyright "$unpacked/share/doc/number-swap"
fi

finish "the packages"
