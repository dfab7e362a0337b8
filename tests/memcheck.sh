#!/usr/bin/env bash
# Runs the built program under valgrind's memcheck, once reporting and once failing to report (a
# full device), with full leak checking: any memory error or leak fails the test. valgrind writes
# its own messages to a log of their own, so that what the program wrote can be checked exactly:
# a valgrind that cannot start exits 1 too, and only the program's own output proves that it ran.
set -uo pipefail
program=$1
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed (Debian: apt-get install valgrind)"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
report=$'The final value of A is 2\nThe final value of B is 1\nIs A == 2 and B == 1 when we are done??\n'
full_device_line=$'number-swap: cannot write the report to standard output: No space left on device\n'

memory_error=99
failures=0
# check NAME EXPECTED_STATUS OUTPUT EXPECTED_STDOUT EXPECTED_STDERR: runs the program with standard
# output on OUTPUT (a path; "capture" for a file read back) and compares what it wrote.
check() {
    local name=$1 expected_status=$2 output=$3 status
    [[ $output == capture ]] && output=$scratch/stdout
    : >"$scratch/stdout"
    : >"$scratch/valgrind.log"
    valgrind --quiet --log-file="$scratch/valgrind.log" --error-exitcode=$memory_error \
        --leak-check=full --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible "$program" >"$output" 2>"$scratch/stderr"
    status=$?
    if ((status == memory_error)); then
        echo "FAILED: $name: memcheck found errors or leaks:"
        cat "$scratch/valgrind.log"
        failures=$((failures + 1))
    elif ((status != expected_status)); then
        echo "FAILED: $name: status $status, expected $expected_status"
        cat "$scratch/valgrind.log" "$scratch/stderr"
        failures=$((failures + 1))
    elif ! cmp -s "$scratch/stdout" <(printf '%s' "$4") || ! cmp -s "$scratch/stderr" <(printf '%s' "$5"); then
        echo "FAILED: $name: the program did not write what it should (did valgrind run it?):"
        cat "$scratch/valgrind.log" "$scratch/stdout" "$scratch/stderr"
        failures=$((failures + 1))
    else
        echo "ok: $name (status $status, the expected output, no memory error, no leak)"
    fi
}
check "report to a file" 0 capture "$report" ""
check "report to a full device" 1 /dev/full "" "$full_device_line"
((failures == 0))
