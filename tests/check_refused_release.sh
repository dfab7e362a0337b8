#!/usr/bin/env bash
# A static release that cannot carry its C library's source is refused and leaves nothing that
# looks released: cpack, handed a copy of BUILT_WITH changed by the sed SCRIPT to name another
# glibc than is installed, must fail and leave no archive and no checksum in its folder.
#
#   check_refused_release.sh BUILD_DIR BUILT_WITH SCRIPT
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
require cpack cmake
build_dir=$1
sed -E "$3" "$2" >"$scratch/BUILT-WITH"
packages=$scratch/packages
mkdir "$packages"
refused() {
    ! (cd "$build_dir" && cpack --config CPackConfig.cmake -D "CPACK_NUMBER_SWAP_BUILT_WITH=$scratch/BUILT-WITH" \
        -B "$packages") >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; return 1; }
    grep -F 'c-library-source: libc.a is glibc ' "$scratch/cpack.log" >/dev/null ||
        { cat "$scratch/cpack.log"; echo "cpack failed for another reason"; return 1; }
}
check "the release is refused where glibc-source is not libc.a's version" refused
nothing_released() {
    local left
    left=$(find "$packages" -maxdepth 1 -type f -printf '%f\n')
    [[ -z $left ]] || { echo "left behind: ${left//$'\n'/ }"; return 1; }
}
check "the refused release leaves no archive and no checksum" nothing_released
finish "the refused release"
