#!/usr/bin/env bash
# What a preset promises of its program holds in the program itself, as the table of configurations
# (cmake/configurations.cmake) gives the preset: its architecture, read from the program's ELF
# header against dpkg-architecture's account of it; where it links static, no program interpreter
# and no shared library (check_static.sh). With the output of the preset's ctest run, each skip
# there says why, and the tests that its promises rest on passed (check_skips.sh): static,
# program_is_static; warnings as errors, the warning gate; start-up, the start-up guard; packages,
# the package test.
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

# The preset's row of the table of configurations: "PRESET ARCHITECTURE RELEASE LINK PROMISES".
read -r _ architecture _ link promises < <(cmake -P "$source_dir/cmake/configurations.cmake" |
    awk -v preset="$preset" '$1 == preset')
[[ -n ${link:-} ]] || { echo "FAILED: no configure preset $preset is in the table of configurations"; exit 1; }
echo "preset $preset: architecture $architecture, $link, promises $promises"
[[ $architecture != - ]] || architecture=$(dpkg --print-architecture)
expected=$(elf_identity_of "$architecture")
actual=$(elf_identity "$program")
check "the program is for $architecture ($expected), as the presets give preset $preset" \
    same_text "the program's ELF header differs from $architecture's" <(echo "$expected") <(echo "$actual")

promised_tests=()
if [[ $link == static ]]; then
    check "the program is static, as the presets say preset $preset links" bash "$here/check_static.sh" "$program"
    promised_tests+=(program_is_static)
fi
# Each promise, and the test that it rests on.
declare -A promise_tests=([warnings-as-errors]=warning_gate_rejects_a_warning
    [start-up]=startup_instructions_near_floor [packages]=packages_are_clean_and_report_exactly)
IFS=, read -r -a promised <<<"$promises"
for promise in "${promised[@]}"; do
    [[ $promise == - ]] && continue
    [[ -n ${promise_tests[$promise]:-} ]] || { echo "FAILED: preset $preset promises $promise, which no test is known to check"; exit 1; }
    promised_tests+=("${promise_tests[$promise]}")
done
if [[ -n $ctest_output ]]; then
    check "its ctest run says why each test skipped, and ran what its promises rest on" \
        bash "$here/check_skips.sh" "$ctest_output" "${promised_tests[@]}"
fi
finish "preset $preset's promises"
