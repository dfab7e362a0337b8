#!/usr/bin/env bash
# Runs the built program under valgrind's memcheck, once reporting and once failing to report (a
# full device), with full leak checking: any memory error or leak fails the test. valgrind writes
# its own messages to a log of their own, so that what the program wrote can be checked exactly:
# a valgrind that cannot start exits 1 too, and only the program's own output proves that it ran.
#
#   memcheck.sh PROGRAM
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
program=$1
require valgrind valgrind

memory_error=99
# memcheck EXPECTED_STATUS OUTPUT EXPECTED_STDOUT EXPECTED_STDERR: runs the program with standard
# output on OUTPUT (a path; "capture" for a file read back) and compares what it wrote with the two
# files of what it should write.
memcheck() {
    local expected_status=$1 output=$2 status=0
    [[ $output == capture ]] && output=$scratch/stdout
    : >"$scratch/stdout"
    valgrind --quiet --log-file="$scratch/valgrind.log" --error-exitcode=$memory_error \
        --leak-check=full --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible "$program" >"$output" 2>"$scratch/stderr" ||
        status=$?
    if ((status == memory_error)); then
        echo "memcheck found errors or leaks:"
    elif ((status != expected_status)); then
        echo "status $status, expected $expected_status:"
    elif ! cmp -s "$scratch/stdout" "$3" || ! cmp -s "$scratch/stderr" "$4"; then
        echo "the program did not write what it should (did valgrind run it?):"
    else
        return 0
    fi
    cat "$scratch/valgrind.log" "$scratch/stdout" "$scratch/stderr"
    return 1
}
failure_line "No space left on device" >"$scratch/full-device-line"
check "report to a file: status 0, the exact report, no memory error, no leak" \
    memcheck 0 capture "$expected/report.txt" /dev/null
check "report to a full device: status 1, the one line, no memory error, no leak" \
    memcheck 1 /dev/full /dev/null "$scratch/full-device-line"
finish "$program under memcheck"
