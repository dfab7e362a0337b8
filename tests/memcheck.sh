#!/usr/bin/env bash
# Runs the built program under valgrind's memcheck, once reporting and once failing to report (a
# full device), with full leak checking: any memory error or leak fails the test.
set -uo pipefail
program=$1
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed (Debian: valgrind)"; exit 77; }

memory_error=99
failures=0
# check NAME EXPECTED_STATUS REDIRECTION
check() {
    local status
    valgrind --quiet --error-exitcode=$memory_error --leak-check=full --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible "$program" >"$3"
    status=$?
    if ((status == $2)); then
        echo "ok: $1 (status $status, no memory error, no leak)"
    elif ((status == memory_error)); then
        echo "FAILED: $1: memcheck found errors or leaks (above)"
        failures=$((failures + 1))
    else
        echo "FAILED: $1: status $status, expected $2"
        failures=$((failures + 1))
    fi
}
check "report to /dev/null" 0 /dev/null
check "report to a full device" 1 /dev/full
((failures == 0))
