#!/usr/bin/env bash
# Where main.cpp's compile command in BUILD_DIR's compile_commands.json has -Werror, the warning
# probe, built with the program's flags, must fail on its one warning; elsewhere the test skips.
#
#   check_warnings.sh BUILD_DIR MAIN_CPP PROBE_TARGET
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
require jq jq
# The program's own compile of main.cpp, of the several that the tests make.
command=$(jq -r --arg main "$2" --arg object "CMakeFiles/$(program_name).dir/" \
    '.[] | select(.file == $main and (.command | contains($object))) | .command' "$1/compile_commands.json")
[[ -n $command ]] || { echo "FAILED: $1/compile_commands.json has no command for $2"; exit 1; }
if lacks "$command" ' -Werror( |$)'; then
    echo "warnings are not errors in this build: main.cpp's compile command has no -Werror"
    exit 77
fi
if cmake --build "$1" --target "$3" >"$scratch/build.log" 2>&1; then
    echo "FAILED: a source with a warning built with -Werror"
    exit 1
fi
check "the warning failed the build" grep -E 'error: unused variable' "$scratch/build.log"
finish "the warning gate"
