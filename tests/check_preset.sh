#!/usr/bin/env bash
# What a preset promises of its program holds in the program itself: the architecture that the
# README's table gives the preset (a preset that it does not name builds for this machine's), read
# from the program's ELF header against dpkg-architecture's account of that architecture; where
# the preset's description calls it static, no program interpreter and no shared library
# (check_static.sh). With the output of the preset's ctest run, each skip there says why, and the
# tests that its description's promises rest on passed (check_skips.sh): warnings as errors, the
# warning gate; static, program_is_static; start-up, the start-up guard; and, but in an instrumented
# build, the package test.
#
#   check_preset.sh SOURCE_DIR PRESET PROGRAM [CTEST_OUTPUT]
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
source_dir=$1
preset=$2
program=$3
ctest_output=${4:-}
require cmake cmake
require readelf binutils
require dpkg-architecture dpkg-dev
here=$(dirname "$0")

description=$(cd "$source_dir" && cmake --list-presets=configure | sed -n "s/^  \"$preset\" *- //p")
[[ -n $description ]] || { echo "FAILED: no configure preset $preset has a description"; exit 1; }
echo "preset $preset: $description"
architecture=$(readme_architecture_rows "$source_dir/README.md" | awk -v preset="$preset" '$2 == preset { print $1; exit }')
if [[ -z $architecture ]]; then
    if cmake -P "$source_dir/cmake/cross-presets.cmake" | grep "^$preset " >/dev/null; then
        echo "FAILED: the README's table names no architecture for the cross preset $preset"
        exit 1
    fi
    architecture=$(dpkg --print-architecture)
fi
expected=$(elf_identity_of "$architecture")
actual=$(elf_identity "$program")
check "the program is for $architecture ($expected), as the README gives preset $preset" \
    same_text "the program's ELF header differs from $architecture's" <(echo "$expected") <(echo "$actual")

promised_tests=()
if matches "$description" '(^|[^-])static'; then
    check "the program is static, as preset $preset's description says" bash "$here/check_static.sh" "$program"
    promised_tests+=(program_is_static)
fi
matches "$description" 'warnings as errors' && promised_tests+=(warning_gate_rejects_a_warning)
matches "$description" 'start-up' && promised_tests+=(startup_instructions_near_floor)
# Every preset's packages are the project's release, lintian-clean (the README's table), but those
# of a build that carries a sanitizer's or coverage's runtime, which would package it.
lacks "$description" '[Ss]anitizer|[Cc]overage' && promised_tests+=(packages_are_clean_and_report_exactly)
if [[ -n $ctest_output ]]; then
    check "its ctest run says why each test skipped, and ran what its promises rest on" \
        bash "$here/check_skips.sh" "$ctest_output" "${promised_tests[@]}"
fi
finish "preset $preset's promises"
