#!/usr/bin/env bash
# What ctest printed of a run says why each skipped test skipped (its entry in the list after the
# summary, "Skipped, and why:", which skip_notes.sh prints), and each TEST named here passed: a
# test that a promise rests on must have run, not skipped.
#
#   check_skips.sh CTEST_OUTPUT [TEST...]
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
output=$1
shift
[[ -s $output ]] || { echo "FAILED: there is no ctest output in $output"; exit 1; }
grep -Eq '^[0-9]+% tests passed' "$output" || { echo "FAILED: $output holds no ctest summary"; exit 1; }

every_skip_says_why() {
    local test unexplained=0
    while read -r test; do
        grep -qF "  $test: " "$output" || { echo "ctest did not say why $test skipped"; unexplained=1; }
    done < <(sed -n 's/^\t *[0-9]* - \(.*\) (Skipped)$/\1/p' "$output")
    return "$unexplained"
}
check "every skipped test says why" every_skip_says_why
for test in "$@"; do
    check "$test passed" grep -Eq "^ *[0-9]+/[0-9]+ Test +#[0-9]+: $test \.+ +Passed " "$output"
done
finish "the run's skips"
