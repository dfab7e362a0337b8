#!/usr/bin/env bash
# depends.sh PROGRAM ARCHITECTURE [LIBRARY_DIR...]: the Debian package's Depends line for PROGRAM,
# built for ARCHITECTURE: one entry per package, with the tightest bound that holds.
#
# dpkg-shlibdeps dates each library by the symbols that PROGRAM imports from it; version-needs.sh
# adds the version needs that no imported symbol carries. CPack would append the two lists
# unmerged, so both are merged here by Dpkg::Deps, the library with which dpkg-gencontrol merges a
# package's Depends. A cross toolchain's shlibs file names the target's package with its
# architecture (libc6:arm64), which for a package of that architecture is the package itself.
# LIBRARY_DIRs are where a cross toolchain keeps the target's libraries, searched after the target's
# own multiarch folders.
set -euo pipefail
export LC_ALL=C
program=$1
architecture=$2
library_dirs=("${@:3}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps runs in a source tree, of which an empty debian/control is all it reads, on a
# program staged in a package's folder, which it knows by the folder's DEBIAN.
mkdir -p "$work/debian" "$work/package/DEBIAN" "$work/package/bin"
: >"$work/debian/control"
cp "$program" "$work/package/bin/"
# A cross build's libraries are looked for first in the target's own multiarch folders, whose
# packages (libc6:ARCH) have symbols files, then in the cross toolchain's, whose have shlibs files
# only; dpkg-shlibdeps tries its -l folders in order, before its own.
search=()
if ((${#library_dirs[@]} > 0)); then
    multiarch=$(dpkg-architecture -f -a"$architecture" -qDEB_HOST_MULTIARCH 2>/dev/null)
    for directory in "/lib/$multiarch" "/usr/lib/$multiarch" "${library_dirs[@]}"; do
        [[ ! -d $directory ]] || search+=("-l$directory")
    done
fi
shlibs=$(cd "$work" && dpkg-shlibdeps "${search[@]}" -O "package/bin/${program##*/}")
shlibs=${shlibs#shlibs:Depends=}
needs=$(bash "$(dirname "$0")/version-needs.sh" "$program" "$architecture" "${library_dirs[@]}")
[[ -n $shlibs || -n $needs ]] || { echo "depends: nothing was found that $program needs" >&2; exit 1; }

# dpkg-shlibdeps' line, and "PACKAGE (>= VERSION)" for each need, as one line.
line=$({ echo "$shlibs"; sed -E 's/^([^ ]+) (.+)$/\1 (>= \2)/' <<<"$needs"; } | sed '/^$/d' |
    paste -sd, - | sed 's/,/, /g')
perl -MDpkg::Deps -e '
    my ($line, $architecture) = @ARGV;
    $line =~ s/:\Q$architecture\E\b//g;
    my $depends = deps_parse($line, host_arch => $architecture)
        or die "depends: Dpkg::Deps cannot read \"$line\"\n";
    $depends->simplify_deps(Dpkg::Deps::KnownFacts->new());
    print "$depends\n";' "$line" "$architecture"
