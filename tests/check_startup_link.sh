#!/usr/bin/env bash
# Reads the built program's dynamic section and fails unless its relative relocations are packed
# (a RELR table), which the build asks for wherever the linker can pack them: the instruction count
# cannot tell their loss on every release (doc/start-up.md).
#
#   check_startup_link.sh PROGRAM
set -euo pipefail
program=$1
command -v readelf >/dev/null 2>&1 ||
    { echo "readelf is not installed (Debian: apt-get install binutils)"; exit 77; }

if readelf --dynamic --wide "$program" | grep -q '(RELR)'; then
    echo "ok: relative relocations packed (RELR)"
else
    echo "MISSING: relative relocations packed (RELR): -z pack-relative-relocs was lost"
    echo "$program is not linked as its start-up needs" >&2
    exit 1
fi
