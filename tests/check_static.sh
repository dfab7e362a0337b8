#!/usr/bin/env bash
# Reads the built program's headers and fails unless it is a static position-independent program:
# no program interpreter, no shared library needed, no symbol taken from one. A wrong link gives
# such a program without an error (a -pie after -static-pie, a -static-libstdc++ beside it).
#
#   check_static.sh PROGRAM
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
program=$1
require readelf binutils

segments=$(readelf --program-headers --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
# undefined_symbols: the dynamic symbols that the program would take from elsewhere.
undefined_symbols() {
    readelf --dyn-syms --wide "$program" | awk '$7 == "UND" && $8 != "" { found = 1 } END { exit found }'
}
check "no program interpreter (PT_INTERP)" lacks "$segments" '^[[:space:]]*INTERP[[:space:]]'
check "no shared library needed (NEEDED)" lacks "$dynamic" '\(NEEDED\)'
check "no symbol taken from a shared library" undefined_symbols
check "position-independent (ELF type DYN, PIE flag)" matches "$dynamic" '\(FLAGS_1\).*[[:space:]]PIE'
finish "$program's static link"
