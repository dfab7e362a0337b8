#!/usr/bin/env bash
# The source of the C library that a static release links in, which the release carries beside its
# tarball: Debian's source of the glibc that BUILT-WITH names as libc.a's source, at that exact
# version, as Debian's package glibc-source installs it under /usr/src/glibc (the upstream tarball
# and Debian's debian/ folder, whose patches debian/rules applies), packed by tarball.sh.
#
#   c-library-source.sh --name BUILT_WITH              prints the archive's file name
#   c-library-source.sh BUILT_WITH OUTPUT_DIR EPOCH [ROOT]
#                                                      writes it into OUTPUT_DIR, from the
#                                                      glibc-source installed under ROOT (/)
#
# glibc-source not installed, installed at another version, or with a file changed since, is
# refused with one line: the release would not carry the source of what it links.
set -euo pipefail
export LC_ALL=C
fail() { echo "c-library-source: $*" >&2; exit 1; }

name_only=false
if [[ $1 == --name ]]; then
    name_only=true
    shift
fi
built_with=$1
# The version of glibc that libc.a was built from, as "libc.a: PACKAGE VERSION (source: glibc V)".
version=$(sed -nE 's/^libc\.a: .* \(source: glibc ([^ )]+)\)$/\1/p' "$built_with")
[[ -n $version ]] || fail "$built_with names no version of glibc as libc.a's source"
# A file name holds no epoch, as Debian's own file names do not.
top=glibc-${version#*:}
if $name_only; then
    echo "$top.tar.gz"
    exit 0
fi
output_dir=$2
epoch=$3
root=${4:-/}

installed=$(dpkg-query --root="$root" --show --showformat='${db:Status-Status} ${Version}' glibc-source 2>/dev/null) ||
    installed=
hint="(Debian: apt-get install glibc-source=$version)"
case $installed in
"installed $version") ;;
"installed "*) fail "libc.a is glibc $version, but glibc-source is ${installed#installed } here $hint" ;;
*) fail "libc.a is glibc $version, whose source, glibc-source, is not installed $hint" ;;
esac
changed=$(dpkg --root="$root" --verify glibc-source 2>&1) || changed+=" (dpkg --verify failed)"
[[ -z $changed ]] || fail "glibc-source $version differs from its package: ${changed//$'\n'/; }"

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -a "$root/usr/src/glibc" "$staging/$top"
bash "$(dirname "$0")/tarball.sh" "$output_dir/$top.tar.gz" "$staging/$top" "$epoch"
