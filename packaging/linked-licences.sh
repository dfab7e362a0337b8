#!/usr/bin/env bash
# linked-licences.sh MAP FOLDER RELEASE SOURCE_ARCHIVE: what the static program's tarball carries of
# what its link put into it, read from the linker's map of that same link, written to FOLDER:
#   licences/PACKAGE.copyright  the Debian copyright file of each package whose archive gave the
#                               program a member, or whose start file was linked in
#   licences/NAME               each common licence that those files name, as its text
#   BUILT-WITH                  each of those inputs, with its package and version and the source
#                               package they were built from
#   SOURCE                      where the complete source is, the C library's too (named by
#                               packaging/post-build.cmake), and how to rebuild and relink
# An input that no installed package owns is an error: its licence would be unknown. No packaged
# tool does this: dpkg-shlibdeps reads only what a program loads, and a static link loads nothing.
set -euo pipefail
export LC_ALL=C
map=$1
folder=$2
release=$3  # the program's name and version
source_archive=$4

rm -rf "$folder"
mkdir -p "$folder/licences"
# Each archive that a member was taken from (listed as "ARCHIVE(MEMBER)"), and each object file
# loaded by its absolute path; the program's own objects are loaded from the build folder, by a
# relative path. Archives that were searched and gave nothing are not inputs.
inputs=$({ sed -nE 's|^(/[^ (]+\.a)\(.*|\1|p' "$map"; sed -nE 's|^LOAD (/.+\.o)$|\1|p' "$map"; } | sort -u)
[[ -n $inputs ]] || { echo "linked-licences: $map lists no archive or start file" >&2; exit 1; }

{
    echo "What the static $release has linked in: each archive and start file, the Debian"
    echo "package and version that installed it, and the source package that it was built from."
} >"$folder/BUILT-WITH"
declare -A seen
while read -r input; do
    path=$(realpath "$input")
    package=$(dpkg-query --search "$path" 2>/dev/null | sed -n 1p | sed 's/: .*//') || true
    if [[ -z $package || ! -f /usr/share/doc/${package%%:*}/copyright ]]; then
        echo "linked-licences: the program links $input, whose licence no installed package's" \
            "copyright file gives" >&2
        exit 1
    fi
    dpkg-query --show --showformat='${binary:Package} ${Version} ${source:Package} ${source:Version}\n' \
        "$package" | sed -n 1p | {
        read -r name installed source source_version
        echo "${input##*/}: $name $installed (source: $source $source_version)"
    } >>"$folder/BUILT-WITH"
    [[ -z ${seen[$package]:-} ]] || continue
    seen[$package]=1
    copyright=/usr/share/doc/${package%%:*}/copyright
    cp -L "$copyright" "$folder/licences/${package%%:*}.copyright"
    # The text of each licence named, under the name used, though Debian's may be a link to another.
    while read -r licence; do
        [[ ! -e $licence ]] || cp -L "$licence" "$folder/licences/${licence##*/}"
    done < <(grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]' "$copyright" | sort -u)
done <<<"$inputs"

# The C library's source archive is named as packaging/post-build.cmake writes it, without an epoch.
c_library_source=$(sed -nE 's/^libc\.a: .* \(source: glibc ([0-9]+:)?([^ )]+)\)$/glibc-\2.tar.gz/p' "$folder/BUILT-WITH")
[[ -n $c_library_source ]] || { echo "linked-licences: libc.a is not among what $map lists" >&2; exit 1; }
cat >"$folder/SOURCE" <<TEXT
The program in this tarball has the GNU C Library linked into it (libc.a in BUILT-WITH), under the
GNU Lesser General Public License, version 2.1 (licences/LGPL-2.1). So that you can change the
library and link the program with it again, as section 6 of that licence provides, the program's
complete source is published beside this tarball, as $source_archive, and so is
the library's, as $c_library_source: Debian's source of the glibc that BUILT-WITH names,
at that version, as Debian's package glibc-source installs it (the upstream tarball, and the
debian/ folder whose patches debian/rules applies).

To build the program again, unpack the source archive and, in its folder, run

    cmake --preset static -DBUILD_TESTING=OFF && cmake --build --preset static

with the preset for your architecture in place of "static" ("cmake --list-presets" lists them).
The program is then build/static/${release%% *}. To link it with a changed C library, install that
library's libc.a and start files where the C compiler finds them (/usr/lib/MULTIARCH), or add
-B and -L options naming their folder to CMAKE_EXE_LINKER_FLAGS, and build again.
TEXT
