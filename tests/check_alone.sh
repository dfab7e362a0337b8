#!/usr/bin/env bash
# main.cpp built alone, with no definition from the build, names itself in its failure line as the
# project does: run with its standard output closed, it writes the failure line under the
# project's name, with status 1.
#
#   check_alone.sh PROGRAM [RUNNER...]
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
status=0
"${@:2}" "$1" >&- 2>"$scratch/errors" || status=$?
check "status 1 with standard output closed" test "$status" -eq 1
check "the failure line names the program $(program_name), as project() does" \
    grep -Fx "$(failure_line "Bad file descriptor")" "$scratch/errors"
finish "main.cpp built alone"
