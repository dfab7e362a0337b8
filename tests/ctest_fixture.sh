#!/usr/bin/env bash
# Configures and runs the ctest fixture (tests/ctest-fixture) in a scratch folder, with this
# machine's CMake, and then COMMAND, in whose arguments {} stands for the file of what ctest printed.
#
#   ctest_fixture.sh COMMAND...
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
require cmake cmake
if ! cmake -S "$(dirname "$0")/ctest-fixture" -B "$scratch/build" >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log"
    echo "FAILED: the ctest fixture could not be configured"
    exit 1
fi
(cd "$scratch/build" && ctest) >"$scratch/ctest-output.txt" 2>&1 || true
command=("$@")
for index in "${!command[@]}"; do
    [[ ${command[index]} != "{}" ]] || command[index]=$scratch/ctest-output.txt
done
"${command[@]}"
