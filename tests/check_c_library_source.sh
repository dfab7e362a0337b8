#!/usr/bin/env bash
# A static release carries Debian's glibc-source at exactly the version of the libc.a linked in, as
# its package installed it: the package target, handed a BUILT-WITH that names another version, or a
# root that holds this machine's glibc-source and dpkg's record of it with one file changed, refuses
# the release with one line that says why, and leaves nothing of it. Each run names a clean commit
# of its own as the source, so that the refusal seen is the C library's.
#
#   check_c_library_source.sh BUILD_DIR
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd -P)
require cpack cmake
require git git
[[ $(dpkg-query --show --showformat='${db:Status-Status}' glibc-source 2>/dev/null) == installed ]] ||
    { echo "glibc-source is not installed $(install_hint glibc-source)"; exit 77; }
git init --quiet "$scratch/commit"
git -C "$scratch/commit" -c user.name=test -c user.email=test@localhost commit --quiet --allow-empty -m test
# release OUTPUT [CPACK_ARGUMENT...]: the package target's CPack, into OUTPUT.
release() {
    mkdir -p "$1"
    (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$1" \
        -D CPACK_NUMBER_SWAP_SOURCE_DIR="$scratch/commit" "${@:3}") >"$1.log" 2>&1
}
# refused OUTPUT WHY [CPACK_ARGUMENT...]: the release into OUTPUT failed, saying WHY, and left nothing.
refused() {
    if release "$@" || ! grep -F "no static release: $2" "$1.log" >/dev/null ||
        [[ -n $(find "$1" -maxdepth 1 -name '*.tar.gz*' -print) ]]; then
        cat "$1.log"
        return 1
    fi
}
sed -E 's/\(source: glibc [^)]*\)$/(source: glibc 1.0-1)/' "$build/linked-in/BUILT-WITH" >"$scratch/BUILT-WITH"
check "another version of glibc is refused" refused "$scratch/other" "libc.a is glibc 1.0-1" \
    -D CPACK_NUMBER_SWAP_BUILT_WITH="$scratch/BUILT-WITH"
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info"
dpkg-query --listfiles glibc-source | tar -C / --no-recursion --files-from=- -cf - 2>/dev/null | tar -C "$root" -xf -
cp /var/lib/dpkg/status "$root/var/lib/dpkg/"
cp /var/lib/dpkg/info/glibc-source.* "$root/var/lib/dpkg/info/"
check "an unchanged copy of glibc-source is released" release "$scratch/copy" - -D CPACK_NUMBER_SWAP_ROOT="$root"
echo "changed here" >>"$root/usr/src/glibc/debian/changelog"
named() { refused "$@" && grep -F /usr/src/glibc/debian/changelog "$1.log" >/dev/null; }
check "with /usr/src/glibc/debian/changelog changed, it is refused, naming the file" \
    named "$scratch/changed" "/usr/src/glibc differs from glibc-source" -D CPACK_NUMBER_SWAP_ROOT="$root"
finish "the C library's source check"
