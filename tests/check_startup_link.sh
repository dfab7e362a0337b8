#!/usr/bin/env bash
# Reads the built program's dynamic section and fails unless its relative relocations are packed
# (a RELR table), which the build asks for wherever the linker can pack them: the instruction count
# cannot tell their loss on every release (doc/start-up.md).
#
#   check_startup_link.sh PROGRAM
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
program=$1
require readelf binutils

check "relative relocations packed (RELR)" matches "$(readelf --dynamic --wide "$program")" '\(RELR\)'
((failures == 0)) || echo "-z pack-relative-relocs was lost"
finish "$program's link"
