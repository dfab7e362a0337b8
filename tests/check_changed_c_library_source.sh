#!/usr/bin/env bash
# The C library's source that a static release carries is Debian's glibc-source as its package
# installed it, never a changed copy: c-library-source.sh, handed a root that holds this machine's
# glibc-source and dpkg's record of it, packs it; with one file of it changed there, it refuses,
# naming the change.
#
#   check_changed_c_library_source.sh BUILT_WITH
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
built_with=$1
script=$(dirname "$0")/../packaging/c-library-source.sh
root=$scratch/root
if [[ $(dpkg-query --show --showformat='${db:Status-Status}' glibc-source 2>/dev/null) != installed ]]; then
    echo "glibc-source is not installed $(install_hint glibc-source)"
    exit 77
fi
mkdir -p "$root/var/lib/dpkg/info" "$scratch/out"
dpkg-query --listfiles glibc-source | tar -C / --no-recursion --files-from=- -cf - 2>/dev/null | tar -C "$root" -xf -
cp /var/lib/dpkg/status "$root/var/lib/dpkg/"
cp /var/lib/dpkg/info/glibc-source.* "$root/var/lib/dpkg/info/"
packs() { bash "$script" "$built_with" "$scratch/out" 0 "$root" >"$scratch/log" 2>&1 || { cat "$scratch/log"; return 1; }; }
check "the copy of glibc-source, unchanged, is packed" packs
changed=$(find "$root/usr/src/glibc/debian" -type f -name changelog -print -quit)
echo "changed here" >>"$changed"
refuses() {
    if packs >/dev/null || ! grep -F "c-library-source: glibc-source" "$scratch/log" |
        grep -F "differs from its package" | grep -F "${changed#"$root"}" >/dev/null; then
        cat "$scratch/log"
        return 1
    fi
}
check "with ${changed#"$root"} changed, it is refused, naming that file" refuses
finish "the C library's source check"
