#!/usr/bin/env bash
# Builds the Debian package, the tarball and the source archive from a configured build folder into
# a scratch folder, and fails unless: lintian reports nothing on the package, at any level; the
# package holds the stripped program, its compressed manual page (titled with this version), the
# copyright file and the changelog; its Depends names each package once, with the bound that an
# oracle of its own works out from the program (and the oracle fails a wrong Depends); the program
# unpacked from each package writes exactly the report; the tarball holds bin/NAME and the
# manual page, and lists its top folder and each entry once; every folder of each has mode 0755;
# no link in them points at a file they lack; every package has a SHA-256 checksum that holds; the
# source archive holds exactly the files that git tracks; and the manual page renders without a
# warning and fits an 80-column terminal; and each package's program is what the package's name
# says (its architecture, and static where it is named so). Nothing is installed into the machine. With --static (a
# -static-pie build, whose release is the tarball alone), there is no Debian package, and the
# tarball must also carry BUILT-WITH, which names the C library's package, and the licences of what
# is linked in, the C library's LGPL-2.1 among them.
#
#   check_packages.sh [--static] [--library-path=DIR:...] [--objdump=OBJDUMP] BUILD_DIR [RUNNER...]
#
# The packages' names, version and Debian architecture are read from BUILD_DIR's CPack settings.
# RUNNER is what runs a program built for that architecture (an emulator), if anything. The library
# path lists where a cross toolchain keeps the target's libraries; OBJDUMP reads the program's
# version needs (a cross toolchain's own, for a program of another architecture).
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
static=false
library_dirs=()
objdump=objdump
while [[ ${1:-} == --* ]]; do
    case $1 in
    --static) static=true ;;
    --library-path=*) IFS=: read -r -a library_dirs <<<"${1#--library-path=}" ;;
    --objdump=*) objdump=${1#--objdump=} ;;
    *) echo "check_packages: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
build=$1
runner=("${@:2}")
tools=(cpack:cmake groff:groff-base man:man-db readelf:binutils "$objdump":binutils)
$static || tools+=(dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian)
tools+=(dpkg-architecture:dpkg-dev)
for tool in "${tools[@]}"; do
    require "${tool%%:*}" "${tool#*:}"
done
# A static release carries the source of the C library it links, as Debian's glibc-source installs it.
if $static && [[ $(dpkg-query --show --showformat='${db:Status-Status}' glibc-source 2>/dev/null) != installed ]]; then
    echo "glibc-source is not installed, whose source of the C library a static release carries $(install_hint glibc-source)"
    exit 77
fi
# cpack_setting VARIABLE: the value that configure gave CPack's VARIABLE.
cpack_setting() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"; }
# The program's name is the build's (ctest's PROJECT_NAME), which the packages must carry.
name=$(program_name)
version=$(cpack_setting CPACK_PACKAGE_VERSION)
architecture=$(cpack_setting CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
top=$(cpack_setting CPACK_PACKAGE_FILE_NAME)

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

# shellcheck source=tests/debian-package.sh
source "$(dirname "$0")/debian-package.sh"
# not COMMAND...: COMMAND fails; what it says is not shown.
not() { ! "$@" >/dev/null 2>&1; }
# The release's time, which dates the manual page and stamps every entry of the packages: the
# builder's SOURCE_DATE_EPOCH, else the newest changelog entry's, read here from the changelog.
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
release_epoch=${SOURCE_DATE_EPOCH:-$(date --utc +%s --date="$(sed -n 's/^ -- .*>  //p' "$source_dir/packaging/changelog" | sed -n 1p)")}
release_date=$(date --utc +%F --date="@$release_epoch")
# The source archive that this tree's release must carry: the commit's where the tree is a git
# checkout in which git sees nothing changed and nothing untracked, else the tree's own, -local.
# git_checkout: whether the source folder is the top of a git checkout of its own.
git_checkout() { [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) == "$source_dir" ]]; }
if git_checkout && [[ -z $(git -C "$source_dir" -c core.fileMode=false status --porcelain) ]]; then
    source_name=$name-$version.tar.gz
else
    source_name=$name-$version-local.tar.gz
fi
# titled PAGE: the compressed PAGE's title line names this version and the release's date.
titled() {
    zcat "$1" | grep -E "^\.TH ${name^^} 1 $release_date \"$name $version\" " >/dev/null
}
# stamped TAR_LISTING: every entry of a `tar -tv --full-time` listing in UTC has the release's time.
stamped() {
    local time
    time=$(date --utc '+%Y-%m-%d %H:%M:%S' --date="@$release_epoch")
    [[ -s $1 ]] && awk -v time="$time" '$4 " " $5 != time { print "dated " $4 " " $5 ", not " time ": " $6; bad = 1 }
        END { exit bad }' "$1"
}
# readable_by_all TAR_LISTING: every folder that a `tar -tv` listing shows has mode 0755.
readable_by_all() { ! grep '^d' "$1" | grep -v '^drwxr-xr-x ' >/dev/null; }
# carries_each_copyright DOC_DIR: every package that DOC_DIR/BUILT-WITH names has its copyright
# file in DOC_DIR/licences.
carries_each_copyright() {
    local input package found=0
    while read -r input package _; do
        [[ $input == *: ]] || continue
        [[ -s $1/licences/${package%%:*}.copyright ]] || return 1
        found=$((found + 1))
    done <"$1/BUILT-WITH"
    ((found > 0))
}
# carries_each_licence DOC_DIR: the text of every common licence that a copyright file in
# DOC_DIR/licences names (/usr/share/common-licenses/NAME) is there beside it, as NAME.
carries_each_licence() {
    local licence missing=0
    while read -r licence; do
        [[ -s $1/licences/$licence ]] || { echo "no text of $licence, which a copyright file names"; missing=1; }
    done < <(cat "$1"/licences/*.copyright | grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]' |
        sed 's|.*/||' | sort -u)
    return "$missing"
}
# names_the_c_librarys_source BUILT_WITH: the file names glibc, at a version, as the source of libc.a
# (a cross toolchain's package has a source of its own, which holds no C library).
names_the_c_librarys_source() { grep -Eq '^libc\.a: [a-z0-9.+:-]+ [^ ]+ \(source: glibc [0-9][^ )]*\)$' "$1"; }
# c_library_version BUILT_WITH: the version of glibc that BUILT_WITH names as libc.a's source.
c_library_version() { sed -nE 's/^libc\.a: .* \(source: glibc ([^ )]+)\)$/\1/p' "$1"; }
# holds_the_c_librarys_source ARCHIVE BUILT_WITH: ARCHIVE holds, under its one top folder, Debian's
# source of the glibc that BUILT_WITH names as libc.a's source, at that version: its changelog's
# newest entry is that version's, and the upstream tarball is beside it.
holds_the_c_librarys_source() {
    local top=${1##*/} version
    top=${top%.tar.gz}
    version=$(c_library_version "$2")
    [[ -n $version ]] &&
        [[ $(tar -xzOf "$1" "$top/debian/changelog" | awk 'NR == 1') == "glibc ($version) "* ]] &&
        tar -tzf "$1" | awk -v top="$top/" 'index($0, top) == 1 && substr($0, length(top) + 1) ~ /^glibc-[0-9.]+\.tar\.xz$/ {
            found = 1 } END { exit !found }'
}
# names_what_was_linked BUILT_WITH: the inputs that BUILT_WITH names are those that the link of
# this build loaded, by the linker's map: each archive it took a member from and each object file
# it loaded by its absolute path (the start files), every one and no other; where not, says which.
names_what_was_linked() {
    { grep -o '^/[^ (]*\.a(' "$build/$name.map" | sed 's/($//'
        sed -n 's|^LOAD \(/.*\.o\)$|\1|p' "$build/$name.map"; } | sed 's|.*/||' | sort -u >"$scratch/linked"
    sed -n 's/^\([^ ]*\.[ao]\): .*/\1/p' "$1" | sort >"$scratch/named"
    [[ -s $scratch/linked ]] && diff "$scratch/linked" "$scratch/named"
}
# links_hold ROOT: every symbolic link under ROOT, and every relative link of a Markdown document
# there, points at a file that ROOT holds.
links_hold() {
    local document target
    [[ -z $(find "$1" -xtype l) ]] || return 1
    while IFS= read -r document; do
        while IFS= read -r target; do
            [[ -e $(dirname "$document")/$target ]] || return 1
        done < <(grep -o '\]([^)#:]*)' "$document" | sed 's/^](//; s/)$//')
    done < <(find "$1" -name '*.md')
}
# checksummed DIR: every package in DIR has its SHA-256 checksum beside it, and each holds.
checksummed() {
    local package
    for package in "$1"/*.deb "$1"/*.tar.gz; do
        [[ -e $package ]] || continue
        [[ -f $package.sha256 ]] || return 1
        (cd "$1" && sha256sum --check --quiet "${package##*/}.sha256") || return 1
    done
}
# holds_the_tracked_files ARCHIVE [SOURCE_DIR]: the source ARCHIVE holds under its one top folder
# exactly the files that git tracks at SOURCE_DIR's commit (this one's), and nothing of git's own.
holds_the_tracked_files() { holds_exactly "$1" <(git -C "${2:-$source_dir}" ls-tree -r --name-only HEAD); }
# holds_exactly ARCHIVE LIST: ARCHIVE holds, under its one top folder, the files that LIST names,
# and no other; where not, says which differ.
holds_exactly() {
    local top=${1##*/}
    top=${top%.tar.gz}
    tar -tzf "$1" | grep -v '/$' | sed "s|^$top/||" | sort >"$scratch/source-files"
    sort "$2" | diff - "$scratch/source-files" &&
        ! tar -tzf "$1" | grep -v "^$top/" >/dev/null  # grep reads to the end: tar is never cut off
}
# holds_as_is ARCHIVE SOURCE_DIR FILE: ARCHIVE's FILE, under its one top folder, is SOURCE_DIR's
# FILE as it is now.
holds_as_is() {
    local top=${1##*/}
    top=${top%.tar.gz}
    tar -xzOf "$1" "$top/$3" | cmp -s - "$2/$3"
}
# named_truly ARTEFACT PROGRAM: PROGRAM, unpacked from ARTEFACT, is what ARTEFACT's name says: a
# program of the Debian architecture that the name gives (its ELF class, byte order and machine, as
# dpkg-architecture accounts for that architecture) and, where the name ends -static, one with no
# program interpreter and no shared library.
named_truly() {
    local artefact=${1##*/} named_architecture
    case $artefact in
    *.deb) named_architecture=${artefact%.deb} && named_architecture=${named_architecture##*_} ;;
    *.tar.gz) named_architecture=${artefact%.tar.gz} && named_architecture=${named_architecture%-static} &&
        named_architecture=${named_architecture##*-Linux-} ;;
    *) echo "$artefact is neither a Debian package nor a tarball" && return 1 ;;
    esac
    same_text "$artefact names $named_architecture, but its program is another's" \
        <(elf_identity_of "$named_architecture") <(elf_identity "$2") || return 1
    if [[ $artefact == *-static.tar.gz ]] && ! bash "$(dirname "$0")/check_static.sh" "$2" >"$scratch/static.log"; then
        echo "$artefact is named static, but its program is not:"
        grep FAILED "$scratch/static.log"
        return 1
    fi
}
# listed_once LISTING: a `tar -t` LISTING names each entry once, its top folder first.
listed_once() { [[ $(head -n1 "$1") == "$top/" && -z $(sort "$1" | uniq -d) ]]; }
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; exit 1; }
tarball=$scratch/out/$top.tar.gz
check "the tarball is named $top.tar.gz, for $architecture" \
    bash -c "[[ -f '$tarball' && '$top' == $name-$version-Linux-$architecture* ]]"

if $static; then
    check "no Debian package is made" bash -c "! compgen -G '$scratch/out/*.deb' >/dev/null"
else
    deb=$scratch/out/$(cpack_setting CPACK_PACKAGE_NAME)_${version}_${architecture}.deb
    check "the Debian package is named ${deb##*/}" test -f "$deb"
    check "lintian reports nothing, at every level to pedantic" lint "$deb"
    mkdir "$scratch/deb"
    dpkg-deb -x "$deb" "$scratch/deb"
    root=$scratch/deb/usr
    check "the package's program is what its name says" named_truly "$deb" "$root/bin/$name"
    check "the packaged program writes exactly the report" reports_exactly "${runner[@]}" "$root/bin/$name"
    check "the packaged program is stripped" stripped "$root/bin/$name"
    check "the package's manual page renders cleanly" renders_cleanly "$root/share/man/man1/$name.1.gz"
    check "the package holds the copyright file" grep -q '^License: Expat$' "$root/share/doc/$name/copyright"
    check "the package's changelog names this version" \
        bash -c "zcat '$root/share/doc/$name/changelog.gz' | sed -n 1p | grep -F '$name ($version)' >/dev/null"
    check "the package is for $architecture" \
        bash -c "[[ \$(dpkg-deb --field '$deb' Architecture) == '$architecture' ]]"
    check "the package depends on libc6" \
        matches "$(dpkg-deb --field "$deb" Depends)" '(^|, )libc6 \('
    check "the package's Depends names each package once, with the bound the program needs" \
        depends_is_exact "$deb" "$root/bin/$name"
    # The check's own test: the package rebuilt with its Depends wrong in each way below, one
    # entry changed and the rest kept, must fail it.
    dpkg-deb --raw-extract "$deb" "$scratch/wrong"
    depends=$(dpkg-deb --field "$deb" Depends)
    read -r needed bound < <(expected_depends "$root/bin/$name")
    entry="$needed (>= $bound)"
    while IFS='|' read -r what wrong; do
        sed -i "s/^Depends: .*/Depends: $wrong/" "$scratch/wrong/DEBIAN/control"
        dpkg-deb --root-owner-group --build "$scratch/wrong" "$scratch/wrong.deb" >/dev/null
        check "the Depends check fails $what ($wrong)" \
            not depends_is_exact "$scratch/wrong.deb" "$root/bin/$name"
    done <<EOF
a repeated package|$depends, $needed (>= 0)
a lower bound|${depends/"$entry"/"$needed (>= 0)"}
a bound higher than needed|${depends/"$entry"/"$needed (>= $bound.1)"}
EOF
    check "the package's manual page names version $version and the release's date, $release_date" \
        titled "$root/share/man/man1/$name.1.gz"
    dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time >"$scratch/deb-times"
    check "every entry of the package has the release's time" stamped "$scratch/deb-times"
    dpkg-deb --fsys-tarfile "$deb" | tar -tv >"$scratch/deb-listing"
    check "every folder of the package has mode 0755" readable_by_all "$scratch/deb-listing"
    check "every link in the package points at a file it holds" links_hold "$scratch/deb"
fi

mkdir "$scratch/tar"
tar -xzf "$tarball" -C "$scratch/tar"
unpacked=$scratch/tar/$top
check "the tarball holds bin/$name" test -x "$unpacked/bin/$name"
check "the tarball's program is what its name says" named_truly "$tarball" "$unpacked/bin/$name"
# The check's own tests: the same program under the name of another architecture, and under a static
# name where it is not static.
another_architecture=s390x
[[ $architecture != s390x ]] || another_architecture=amd64
check "the name check fails a tarball named for $another_architecture" \
    not named_truly "$name-$version-Linux-$another_architecture.tar.gz" "$unpacked/bin/$name"
if ! $static; then
    check "the name check fails a dynamic program named static" \
        not named_truly "$top-static.tar.gz" "$unpacked/bin/$name"
fi
check "the tarball's program writes exactly the report" reports_exactly "${runner[@]}" "$unpacked/bin/$name"
check "the tarball holds the manual page" test -f "$unpacked/share/man/man1/$name.1.gz"
check "the tarball holds the licence" test -f "$unpacked/share/doc/$name/LICENSE"
tar -tvzf "$tarball" >"$scratch/tar-listing"
TZ=UTC0 tar -tvz --full-time -f "$tarball" >"$scratch/tar-times"
check "every entry of the tarball has the release's time" stamped "$scratch/tar-times"
check "the tarball's manual page names version $version and the release's date, $release_date" \
    titled "$unpacked/share/man/man1/$name.1.gz"
check "every folder of the tarball has mode 0755" readable_by_all "$scratch/tar-listing"
tar -tzf "$tarball" >"$scratch/tar-names"
check "the tarball lists its top folder and every entry once" listed_once "$scratch/tar-names"
check "every link in the tarball points at a file it holds" links_hold "$unpacked"
if $static; then
    check "the tarball's program is stripped" stripped "$unpacked/bin/$name"
    check "the tarball's manual page renders cleanly" renders_cleanly "$unpacked/share/man/man1/$name.1.gz"
    check "the tarball's BUILT-WITH names the C library's package and version" \
        grep -Eq '^libc\.a: [a-z0-9.+:-]+ [0-9]' "$unpacked/share/doc/$name/BUILT-WITH"
    check "the tarball carries the C library's licence (LGPL-2.1)" \
        test -f "$unpacked/share/doc/$name/licences/LGPL-2.1"
    check "the tarball carries the copyright file of each package linked in" \
        carries_each_copyright "$unpacked/share/doc/$name"
    check "the tarball carries the text of each licence that those name" \
        carries_each_licence "$unpacked/share/doc/$name"
    # The check's own test: the same files narrowed to the C library's LGPL texts, the first other
    # licence's text taken away.
    cp -a "$unpacked/share/doc/$name" "$scratch/narrowed"
    other_licence=$(find "$scratch/narrowed/licences" -type f ! -name '*.copyright' ! -name 'LGPL*' -printf '%f\n' |
        sort | sed -n 1p)
    check "the tarball carries a licence besides the LGPL's, the C++ runtime's" test -n "$other_licence"
    if [[ -n $other_licence ]]; then
        rm "$scratch/narrowed/licences/$other_licence"
        check "the licence check fails a tarball without the text of $other_licence" \
            not carries_each_licence "$scratch/narrowed"
    fi
    check "the tarball's BUILT-WITH names every archive and start file that the link loaded, and no other" \
        names_what_was_linked "$unpacked/share/doc/$name/BUILT-WITH"
    grep -v '^crti\.o: ' "$unpacked/share/doc/$name/BUILT-WITH" >"$scratch/BUILT-WITH.short"
    check "the linked-input check fails a BUILT-WITH without a start file, crti.o" \
        not names_what_was_linked "$scratch/BUILT-WITH.short"
    check "the tarball's BUILT-WITH names glibc as the C library's source" \
        names_the_c_librarys_source "$unpacked/share/doc/$name/BUILT-WITH"
    sed -E 's/^(libc\.a: .*\(source: )glibc /\1cross-toolchain-base /' \
        "$unpacked/share/doc/$name/BUILT-WITH" >"$scratch/BUILT-WITH.wrong"
    check "the source check fails a BUILT-WITH that names another source for libc.a" \
        not names_the_c_librarys_source "$scratch/BUILT-WITH.wrong"
    check "the tarball's SOURCE names the source archive, $source_name" \
        grep -qF "$source_name" "$unpacked/share/doc/$name/SOURCE"
    built_with=$unpacked/share/doc/$name/BUILT-WITH
    c_library_source=$(bash "$source_dir/packaging/c-library-source.sh" --name "$built_with")
    check "the C library's source, $c_library_source, lies beside the tarball" \
        test -f "$scratch/out/$c_library_source"
    check "it is the source of the glibc that BUILT-WITH names, at that version" \
        holds_the_c_librarys_source "$scratch/out/$c_library_source" "$built_with"
    check "the tarball's SOURCE names it" grep -qF "$c_library_source" "$unpacked/share/doc/$name/SOURCE"
    # The check's own test: a small archive laid out as that one is, of that version (which passes,
    # so that the fault below is the version alone) and of another, under the same name.
    fake_source() {
        local top=${c_library_source%.tar.gz}
        rm -rf "$scratch/fake" && mkdir -p "$scratch/fake/$top/debian" "$scratch/fake/archive"
        touch "$scratch/fake/$top/glibc-1.0.tar.xz"
        echo "glibc ($1) unstable; urgency=medium" >"$scratch/fake/$top/debian/changelog"
        tar -C "$scratch/fake" -czf "$scratch/fake/archive/$c_library_source" "$top"
        holds_the_c_librarys_source "$scratch/fake/archive/$c_library_source" "$built_with"
    }
    check "the source check passes a small archive of that version" fake_source "$(c_library_version "$built_with")"
    check "the source check fails one of glibc 1.0-1" not fake_source 1.0-1
fi

check "every package has its checksum beside it, and each holds" checksummed "$scratch/out"
source_archive=$scratch/out/$source_name
check "the source archive is named $source_name" test -f "$source_archive"
if [[ $source_name == *-local.tar.gz ]]; then
    echo "note: $source_dir is not a git checkout of its commit, so its release carries the tree itself"
    check "the source archive holds main.cpp as the tree has it" holds_as_is "$source_archive" "$source_dir" main.cpp
else
    check "the source archive holds exactly the tracked files" holds_the_tracked_files "$source_archive"
fi
tar -tvzf "$source_archive" >"$scratch/source-listing"
check "every folder of the source archive has mode 0755" readable_by_all "$scratch/source-listing"
if git_checkout; then
    # From a clean clone that holds a file git does not track, which must stay out; from one with a
    # change not committed, whose release, packed again from this build, must carry the changed
    # tree under a name of its own (and a static tarball's SOURCE must name it); and from a copy of
    # the tree without git's record.
    # A clone that holds a file git does not track, which the tree's build may include, one that
    # .gitignore ignores and a build folder of a name it does not, which the build does not read.
    git clone --quiet "$source_dir" "$scratch/clone"
    echo "#pragma once" >"$scratch/clone/local.hpp"
    mkdir "$scratch/clone/build2" "$scratch/clone/obj-x86_64-linux-gnu" "$scratch/clone-archive"
    touch "$scratch/clone/build2/ignored" "$scratch/clone/obj-x86_64-linux-gnu/CMakeCache.txt"
    { git -C "$scratch/clone" ls-tree -r --name-only HEAD && echo local.hpp; } >"$scratch/clone-files"
    bash "$source_dir/packaging/source-archive.sh" "$scratch/clone" "$scratch/clone-archive" "$name-$version" \
        "$release_epoch" >"$scratch/clone-archive.log"
    check "a source archive made beside an untracked file is -local, and holds it and the tracked files" \
        holds_exactly "$scratch/clone-archive/$name-$version-local.tar.gz" "$scratch/clone-files"
    check "and its build names the file that no commit holds" \
        grep -Fx "source-archive: $name-$version-local.tar.gz takes files that no commit holds: local.hpp" \
        "$scratch/clone-archive.log"
    git clone --quiet "$source_dir" "$scratch/changed"
    echo "// changed, not committed" >>"$scratch/changed/main.cpp"
    (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/changed-out" \
        -D CPACK_NUMBER_SWAP_SOURCE_DIR="$scratch/changed" >"$scratch/changed.log" 2>&1) ||
        { cat "$scratch/changed.log"; exit 1; }
    changed_archive=$scratch/changed-out/$name-$version-local.tar.gz
    check "a release from a changed tree carries it as $name-$version-local.tar.gz" \
        holds_as_is "$changed_archive" "$scratch/changed" main.cpp
    check "and no archive under the commit's name" test ! -e "$scratch/changed-out/$name-$version.tar.gz"
    if $static; then
        tar -xzOf "$scratch/changed-out/$top.tar.gz" "$top/share/doc/$name/SOURCE" >"$scratch/changed-source"
        check "and its static tarball's SOURCE names that archive" \
            grep -qF "$name-$version-local.tar.gz" "$scratch/changed-source"
    fi
    mkdir "$scratch/unrecorded" "$scratch/unrecorded-archive"
    tar -C "$scratch/clone" --exclude=./.git -cf - . | tar -C "$scratch/unrecorded" -xf -
    bash "$source_dir/packaging/source-archive.sh" "$scratch/unrecorded" "$scratch/unrecorded-archive" \
        "$name-$version" "$release_epoch" >/dev/null
    check "a source archive made from a tree without git's record is that tree's, -local" \
        holds_as_is "$scratch/unrecorded-archive/$name-$version-local.tar.gz" "$scratch/unrecorded" main.cpp
    check "and holds what .gitignore and the build folder do not exclude" \
        holds_exactly "$scratch/unrecorded-archive/$name-$version-local.tar.gz" "$scratch/clone-files"
fi

finish "the packages"
