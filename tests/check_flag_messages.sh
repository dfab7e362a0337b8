#!/usr/bin/env bash
# The flag check (cmake/checks.cmake) judges what the compiler and the linker say, not the command
# lines beside it: configured in a folder whose path holds the words of the messages it looks for
# ("ignored", "unsupported"), it still takes a flag that works, and still refuses a flag that the
# linker ignores with a warning.
#
#   check_flag_messages.sh CMAKE_ARG...    the compiler, and a cross build's toolchain file
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
require cmake cmake
build="$scratch/ignored and unsupported words/build"
if ! cmake -S "$(dirname "$0")/flag-check" -B "$build" "$@" >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log"
    echo "FAILED: the flag check's project could not be configured"
    exit 1
fi
verdict=$(grep -F -- '-- a flag that works' "$scratch/configure.log" || true)
echo "$verdict"
check "a flag that works is taken, whatever the folder is called" matches "$verdict" "works: '1'"
check "a flag that the linker ignores is refused" matches "$verdict" "ignored: ''"
finish "the flag check"
