#!/usr/bin/env bash
# Builds BUILD_DIR's packages into a scratch folder, never installing them, and reads them: the
# tarball, and for a dynamic program the Debian package, or for a static one the static tarball and
# the C library's source; and, where the source folder is a clean git commit, the source archive.
#
#   check_packages.sh BUILD_DIR [RUNNER...]
#
# RUNNER runs a program of the packages' architecture (a cross build's emulator), if anything.
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd -P)  # cpack runs in the scratch folder
runner=("${@:2}")
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
name=$(program_name)
cpack_setting() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_setting CPACK_PACKAGE_VERSION)
architecture=$(cpack_setting CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
for tool in cpack:cmake groff:groff-base man:man-db readelf:binutils dpkg-architecture:dpkg-dev; do
    require "${tool%%:*}" "${tool#*:}"
done
# static_program PROGRAM: PROGRAM needs no loader and no library, whatever option made it so.
static_program() {
    lacks "$(LC_ALL=C readelf --program-headers --wide "$1")" '^ *INTERP ' &&
        lacks "$(LC_ALL=C readelf --dynamic --wide "$1")" '\(NEEDED\)'
}
static=false
if static_program "$build/$name"; then
    static=true
    # The release carries the C library's source as glibc-source installs it, at libc.a's version.
    libc=$(dpkg-query --show --showformat='${source:Version}' "libc6-dev:$architecture" 2>/dev/null || true)
    if [[ $(dpkg-query --show --showformat='${db:Status-Status} ${Version}' glibc-source 2>/dev/null) != "installed $libc" ]]; then
        echo "glibc-source $libc, the source of the static C library, is not installed $(install_hint "glibc-source=$libc")"
        exit 77
    fi
else
    for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian; do require "${tool%%:*}" "${tool#*:}"; done
fi
top=$name-$version-Linux-$architecture
! $static || top+=-static
out=$scratch/out
release_epoch=${SOURCE_DATE_EPOCH:-$(date --utc +%s --date="$(sed -n '/^ -- /{s/^ -- .*>  //p;q}' "$source_dir/packaging/changelog")")}
release_time=$(date --utc '+%F %T' --date="@$release_epoch")
# packaging/release.cmake's rule: git, the top of a checkout of its own, and nothing changed.
clean=false
if command -v git >/dev/null && [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) == "$source_dir" ]] &&
    [[ -z $(git -C "$source_dir" status --porcelain 2>/dev/null) ]]; then
    clean=true
fi

# version_needs PROGRAM: "LIBRARY VERSION" for each version need that readelf lists.
version_needs() {
    LC_ALL=C readelf --version-info --wide "$1" | awk '/^Version needs section/ { inside = 1; next }
        /^Version (symbols|definition) section/ { inside = 0 }
        inside { for (i = 1; i < NF; i++) { if ($i == "File:") library = $(i + 1); if ($i == "Name:") print library, $(i + 1) } }'
}
# symbols_of LIBRARY: the symbols file of the package of this architecture that installed LIBRARY.
symbols_of() {
    local multiarch owner directory
    multiarch=$(dpkg-architecture -f -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
    for directory in /lib/"$multiarch" /usr/lib/"$multiarch"; do
        owner=$(dpkg-query --search "$directory/$1" 2>/dev/null | awk -F': ' 'NR == 1 { print $1 }')
        [[ -z $owner ]] || break
    done
    [[ -n $owner ]] || return 1
    [[ $owner == *:* || ! -f /var/lib/dpkg/info/$owner:$architecture.symbols ]] || owner+=:$architecture
    echo "/var/lib/dpkg/info/$owner.symbols"
}
# covers_the_needs DEPENDS PROGRAM: DEPENDS bounds each package whose library PROGRAM needs versions
# of no lower than the newest of them, as that library's symbols file dates each, those that no
# symbol carries (GLIBC_ABI_DT_RELR) too, which dpkg-shlibdeps may miss.
covers_the_needs() {
    local library need symbols package since bound ok=0 needs=0
    while read -r library need; do
        if ! symbols=$(symbols_of "$library") || [[ ! -f $symbols ]]; then
            echo "no installed symbols file for $library"
            return 1
        fi
        read -r package since < <(awk -v library="$library" -v need="$need@$need" '
            /^[^ |*#]/ { block = ($1 == library); package = $2; next }
            block && $1 == need { print package, $2; exit }' "$symbols") ||
            { echo "$symbols does not date $need of $library"; return 1; }
        bound=$(tr ',' '\n' <<<"$1" | awk -v package="$package" '$1 == package && $2 == "(>=" { sub(/\)$/, "", $3); print $3 }')
        if [[ -z $bound ]] || ! dpkg --compare-versions "$bound" ge "$since"; then
            echo "Depends: $1; but $need of $library needs $package (>= $since)"
            ok=1
        fi
        needs=$((needs + 1))
    done < <(version_needs "$2")
    ((needs > 0)) || echo "readelf lists no version need of $2"
    ((needs > 0 && ok == 0))
}
# packed_cleanly ARCHIVE [TIME [TOP]]: the tar listing of ARCHIVE (a .deb's files) names each entry
# once, every folder with mode 0755, each dated TIME if given and, given TOP, all under TOP/, first.
packed_cleanly() {
    if [[ $1 == *.deb ]]; then dpkg-deb --fsys-tarfile "$1" | TZ=UTC0 tar -tv --full-time; else
        TZ=UTC0 tar -tvz --full-time -f "$1"; fi >"$scratch/listing" || return 1
    awk -v time="${2:-}" -v top="${3:+$3/}" '
        time != "" && $4 " " $5 != time { print "dated " $4 " " $5 ", not " time ": " $6; bad = 1 }
        /^d/ && $1 != "drwxr-xr-x" { print "folder of mode " $1 ": " $6; bad = 1 }
        seen[$6]++ { print "listed twice: " $6; bad = 1 }
        top != "" && (NR == 1 ? $6 != top : index($6, top) != 1) { print "not under " top ": " $6; bad = 1 }
        END { exit bad }' "$scratch/listing"
}
stripped() { lacks "$(LC_ALL=C readelf --section-headers --wide "$1")" '[[:space:]]\.symtab[[:space:]]'; }
# renders_cleanly PAGE: groff and man render the compressed PAGE without a warning, in 80 columns.
renders_cleanly() {
    zcat "$1" >"$scratch/page.1" &&
        [[ -z $(groff -man -ww -z "$scratch/page.1" 2>&1) ]] &&
        [[ -z $(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$scratch/page.1" 2>&1 >/dev/null) ]] &&
        [[ -z $(MANWIDTH=80 man -E ascii -l "$scratch/page.1" 2>/dev/null | awk 'length > 80') ]]
}
titled() { zcat "$1" | grep -E "^\.TH ${name^^} 1 ${release_time% *} \"$name $version\" " >/dev/null; }
# named_truly PACKAGE PROGRAM: PROGRAM is for the architecture that PACKAGE's name gives, and is
# static where the name ends -static, and only there.
named_truly() {
    local named=${1##*/} named_static=false is_static=false
    case $named in
    *.deb) named=${named%.deb} && named=${named##*_} ;;
    *) named=${named%.tar.gz} && named=${named##*-Linux-} ;;
    esac
    [[ $named != *-static ]] || named_static=true
    ! static_program "$2" || is_static=true
    [[ $named_static == "$is_static" ]] || { echo "${1##*/}: static is $named_static, but its program's is $is_static"; return 1; }
    same_text "${1##*/} names ${named%-static}, but its program is another's" \
        <(elf_identity_of "${named%-static}") <(elf_identity "$2")
}
# check_program_and_page PACKAGE ROOT: the checks of the program and manual page under ROOT.
check_program_and_page() {
    check "its program is for what its name says" named_truly "$1" "$2/bin/$name"
    check "its program writes exactly the report" reports_exactly "${runner[@]}" "$2/bin/$name"
    check "its program is stripped" stripped "$2/bin/$name"
    check "its manual page renders cleanly" renders_cleanly "$2/share/man/man1/$name.1.gz"
    check "its manual page is titled $name $version, of the release's date" titled "$2/share/man/man1/$name.1.gz"
}
# checksummed DIR: every package in DIR has FILE.sha256 beside it, and each holds.
checksummed() {
    local package
    for package in "$1"/*.deb "$1"/*.tar.gz; do
        [[ ! -e $package ]] || (cd "$1" && sha256sum --check --quiet "${package##*/}.sha256") || return 1
    done
}
# holds_exactly ARCHIVE TOP LIST: ARCHIVE's files are LIST's, under TOP/, and nothing is outside it.
holds_exactly() {
    tar -tzf "$1" >"$scratch/entries"
    grep -v '/$' "$scratch/entries" | sed "s|^$2/||" | sort | diff <(sort "$3") - &&
        ! grep -v "^$2/" "$scratch/entries" >/dev/null
}
# lists_none ARCHIVE PATTERN: no entry of ARCHIVE matches PATTERN; those that do are shown.
lists_none() { tar -tzf "$1" >"$scratch/entries" && ! grep -E -- "$2" "$scratch/entries"; }
# names_beside TEXT NAME: the file TEXT names NAME, a file that lies beside the packages.
names_beside() { grep -wF -- "$2" "$1" >/dev/null && [[ -f $out/$2 ]]; }
# lint DEB: lintian, at every level to pedantic and experimental, reports nothing but the root warning.
# lintian leaves files of its own in TMPDIR on each run, so it gets the scratch folder.
lint() {
    local report status=0
    report=$(TMPDIR=$scratch lintian --pedantic -E -I --info --fail-on error,warning,info,pedantic,experimental "$1" 2>&1) ||
        status=$?
    report=$(grep -vx 'running with root privileges is not recommended!' <<<"$report" || true)
    [[ $status == 0 && -z $report ]] || { printf '%s\n' "$report"; return 1; }
}
not() { ! "$@" >/dev/null 2>&1; }
# carries_each_copyright DOC: DOC/licences holds the copyright file of each package that
# DOC/BUILT-WITH names, as that package installed it.
carries_each_copyright() {
    local input package found=0
    while read -r input package _; do
        [[ $input == *: ]] || continue
        cmp "/usr/share/doc/${package%%:*}/copyright" "$1/licences/${package%%:*}.copyright" || return 1
        found=$((found + 1))
    done <"$1/BUILT-WITH"
    ((found > 0))
}
# carries_each_licence DOC: DOC/licences holds, as NAME, each /usr/share/common-licenses/NAME
# that a copyright file there names.
carries_each_licence() {
    local licence missing=0
    while read -r licence; do
        cmp "/usr/share/common-licenses/$licence" "$1/licences/$licence" || missing=1
    done < <(cat "$1"/licences/*.copyright | grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]' |
        sed 's|.*/||' | sort -u)
    return "$missing"
}
# names_what_was_linked BUILT_WITH: BUILT_WITH names the inputs that this build's linker map says
# were loaded, each archive that gave a member and each start file, and no other.
names_what_was_linked() {
    { grep -o '^/[^ (]*\.a(' "$build/$name.map" | sed 's/($//'
        sed -n 's|^LOAD \(/.*\.o\)$|\1|p' "$build/$name.map"; } | sed 's|.*/||' | sort -u >"$scratch/linked"
    sed -n 's/^\([^ ]*\.[ao]\): .*/\1/p' "$1" | sort | diff "$scratch/linked" - && [[ -s $scratch/linked ]]
}
# holds_the_c_librarys_source ARCHIVE TOP VERSION: ARCHIVE holds Debian's source of glibc VERSION
# under TOP/: its changelog's newest entry is VERSION's, and the upstream tarball is beside debian/.
holds_the_c_librarys_source() {
    [[ $(tar -xzOf "$1" "$2/debian/changelog" | awk 'NR == 1') == "glibc ($3) "* ]] &&
        tar -tzf "$1" | awk -v top="$2/" '!index($0, top) { bad = 1 }
            substr($0, length(top) + 1) ~ /^glibc-[0-9.]+\.tar\.xz$/ { found = 1 } END { exit bad || !found }'
}
said() { grep -F -- "$1" "$scratch/cpack.log" >/dev/null; }
failed_saying() { ((cpack_status != 0)) && said "$1"; }
# made WHAT FILE: checks that FILE was made, and answers whether it was.
made() { check "$1" test -f "$2"; [[ -f $2 ]]; }
absent() { local file; for file in "$@"; do [[ ! -e $file ]] || { echo "there is $file"; return 1; }; done; }

cpack_status=0
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$out" >"$scratch/cpack.log" 2>&1) || cpack_status=$?
# Packed relocations need glibc 2.36 by a version that no symbol carries; where this release's
# dpkg-shlibdeps, run on the program here, dates libc6 lower (Debian 12's), no Debian package may be
# made, since it would install where the program cannot start.
shlibdeps_bound() {
    mkdir -p "$scratch/shlibdeps/debian"
    : >"$scratch/shlibdeps/debian/control"
    (cd "$scratch/shlibdeps" && DEB_HOST_ARCH=$architecture dpkg-shlibdeps -O "$1" 2>/dev/null) |
        sed -n 's/.*libc6 (>= \([^)]*\)).*/\1/p'
}
refused_deb=false
if ! $static && matches "$(LC_ALL=C readelf --dynamic --wide "$build/$name")" '\(RELR\)' &&
    ! dpkg --compare-versions "$(shlibdeps_bound "$build/$name")" ge 2.36; then
    refused_deb=true
fi
if $static && ! $clean; then
    echo "checked: the refusal of a static release from $source_dir, which is no clean git commit"
    check "cpack fails, saying why there is no static release" failed_saying "no static release: "
    check "and leaves no static tarball, C library source or source archive" \
        absent "$out/$top.tar.gz" "$out/$name-$version.tar.gz" "$out"/glibc-*
    finish "the packages"
    exit 0
elif ((cpack_status != 0)) && ! $refused_deb; then
    cat "$scratch/cpack.log"
    exit 1
fi

deb=$out/${name}_${version}_$architecture.deb
if $refused_deb; then
    echo "checked: the refusal of a Debian package, whose program's packed relocations dpkg-shlibdeps does not date"
    check "cpack fails, saying why there is no Debian package" failed_saying "no Debian package: "
    check "and makes no Debian package" absent "$out"/*.deb
elif $static; then
    check "no Debian package is made" absent "$out"/*.deb
elif made "the Debian package is ${deb##*/}" "$deb"; then
    check "lintian reports nothing on it, at every level to pedantic" lint "$deb"
    dpkg-deb -x "$deb" "$scratch/deb"
    root=$scratch/deb/usr
    check_program_and_page "$deb" "$root"
    check "it holds the machine-readable copyright file" matches "$(awk 'NR == 1' "$root/share/doc/$name/copyright")" \
        '^Format: https://www\.debian\.org/doc/packaging-manuals/copyright-format/1\.0/$'
    check "its changelog's newest entry is $version's" \
        matches "$(zcat "$root/share/doc/$name/changelog.gz")" "^$name \\($version\\) "
    check "its control file names $architecture" matches "$(dpkg-deb --field "$deb" Architecture)" "^$architecture\$"
    check "it lists each entry once, dated the release's time, every folder 0755" packed_cleanly "$deb" "$release_time"
    depends=$(dpkg-deb --field "$deb" Depends)
    check "its Depends ($depends) covers each version that the program needs" covers_the_needs "$depends" "$root/bin/$name"
    check "the Depends check fails that Depends with each bound 0" \
        not covers_the_needs "$(sed -E 's/\(>= [^)]*\)/(>= 0)/g' <<<"$depends")" "$root/bin/$name"
fi

tarball=$out/$top.tar.gz
made "the tarball is ${tarball##*/}" "$tarball" || finish "the packages"
mkdir "$scratch/tar"
tar -xzf "$tarball" -C "$scratch/tar"
doc=$scratch/tar/$top/share/doc/$name
check "it holds bin/$name, the manual page and the licence" test -x "$scratch/tar/$top/bin/$name" \
    -a -f "$scratch/tar/$top/share/man/man1/$name.1.gz" -a -f "$doc/LICENSE"
check "it holds no Debian package's own file" \
    lists_none "$tarball" '/(lintian|DEBIAN)/|/(copyright|changelog\.gz|md5sums)$'
check_program_and_page "$tarball" "$scratch/tar/$top"
# The name check's own test: this program under another architecture's name, and under the name
# that says the opposite of whether it is static.
other=s390x
[[ $architecture != s390x ]] || other=amd64
renamed=${top%-static}$($static || echo -static).tar.gz
check "the name check fails it named for $other" not named_truly "$name-$version-Linux-$other.tar.gz" "$scratch/tar/$top/bin/$name"
check "and named $renamed" not named_truly "$renamed" "$scratch/tar/$top/bin/$name"
check "it lists its one top folder and each entry once, dated the release's time, every folder 0755" \
    packed_cleanly "$tarball" "$release_time" "$top"
check "each package's checksum file holds" checksummed "$out"

source_archive=$out/$name-$version.tar.gz
if ! $clean; then
    echo "checked: no release from $source_dir, which is no clean git commit"
    check "there is no source archive" absent "$source_archive"
    check "cpack says why" said "No source archive: "
    finish "the packages"
    exit 0
fi
echo "checked: the release of $source_dir, a clean git commit"
if made "the source archive is ${source_archive##*/}" "$source_archive"; then
    check "it holds exactly the files that git tracks, under $name-$version/" \
        holds_exactly "$source_archive" "$name-$version" <(git -C "$source_dir" ls-files)
    check "it lists its one top folder and each entry once, every folder 0755" \
        packed_cleanly "$source_archive" "" "$name-$version"
fi
if $static; then
    glibc=$(sed -nE 's/^libc\.a: [^ ]+ [^ ]+ \(source: glibc ([^ )]+)\)$/\1/p' "$doc/BUILT-WITH" || true)
    check "BUILT-WITH names libc.a, and glibc at a version as its source" test -n "$glibc"
    glibc_top=glibc-${glibc#*:}  # no epoch in a file name
    check "each package that BUILT-WITH names has its copyright file in licences/" carries_each_copyright "$doc"
    check "each common licence that those name is in licences/" carries_each_licence "$doc"
    cp -a "$doc" "$scratch/narrowed" && rm -f "$scratch/narrowed/licences/LGPL-2.1"
    check "the licence check fails them without LGPL-2.1" not carries_each_licence "$scratch/narrowed"
    check "BUILT-WITH names each archive and start file that the link loaded, and no other" \
        names_what_was_linked "$doc/BUILT-WITH"
    grep -v '^crti\.o: ' "$doc/BUILT-WITH" >"$scratch/BUILT-WITH.short" || true
    check "the linked-input check fails a BUILT-WITH without crti.o" not names_what_was_linked "$scratch/BUILT-WITH.short"
    check "SOURCE names the source archive, beside the tarball" names_beside "$doc/SOURCE" "${source_archive##*/}"
    check "SOURCE names the C library's source, $glibc_top.tar.gz, beside the tarball" \
        names_beside "$doc/SOURCE" "$glibc_top.tar.gz"
    check "$glibc_top.tar.gz holds Debian's source of glibc $glibc, the upstream tarball beside debian/" \
        holds_the_c_librarys_source "$out/$glibc_top.tar.gz" "$glibc_top" "$glibc"
fi
finish "the packages"
