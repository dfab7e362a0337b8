#!/usr/bin/env bash
# Checks what a Debian maintainer's build of the source archive made (.ci/debian-build FOLDER), and
# fails unless: dh_auto_test ran the tests and every one passed or skipped; the package's Depends
# names each package whose libraries the program loads once, with the bound that the program
# needs (the oracle of tests/debian-package.sh, which reads every version need); the program loads
# the system's shared C++ runtime rather than carrying a copy; and lintian reports nothing on the
# package, at any level to pedantic.
#
#   check_debian_build.sh FOLDER
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/debian-package.sh
source "$(dirname "$0")/debian-package.sh"
folder=$1
for tool in dpkg-deb:dpkg lintian:lintian readelf:binutils objdump:binutils dpkg-architecture:dpkg-dev; do
    require "${tool%%:*}" "${tool#*:}"
done
architecture=$(dpkg --print-architecture)
objdump=objdump
library_dirs=()

# tests_ran LOG: ctest's summary in the build's LOG says that tests ran and none failed.
tests_ran() { grep -Eq '^100% tests passed, 0 tests failed out of [1-9][0-9]*$' "$1"; }
# on_a_shared_cxx_runtime PROGRAM: PROGRAM loads libstdc++ or libc++ (one linked in is not loaded).
on_a_shared_cxx_runtime() {
    readelf --dynamic --wide "$1" | grep -E '\(NEEDED\).*\[(libstdc\+\+\.so\.6|libc\+\+\.so\.1)\]' >/dev/null
}
shopt -s nullglob
name=$(program_name)
debs=("$folder"/"$name"_*_"$architecture".deb)
check "dpkg-buildpackage made the package, ${debs[0]##*/}" test "${#debs[@]}" -eq 1
((${#debs[@]} == 1)) || finish "the Debian build"
deb=${debs[0]}
mkdir "$scratch/deb"
dpkg-deb -x "$deb" "$scratch/deb"
program=$scratch/deb/usr/bin/$name
check "dh_auto_test ran the tests, and none failed" tests_ran "$folder/build.log"
check "the package's Depends names each package once, with the bound the program needs" \
    depends_is_exact "$deb" "$program"
check "the program loads the system's shared C++ runtime" on_a_shared_cxx_runtime "$program"
check "the program writes exactly the report" reports_exactly "$program"
check "lintian reports nothing, at every level to pedantic" lint "$deb"
finish "the Debian build"
