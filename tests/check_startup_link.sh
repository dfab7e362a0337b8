#!/usr/bin/env bash
# Reads the built program's dynamic section and fails unless it is linked as its start-up needs,
# where the instruction count cannot tell on every release (doc/start-up.md): its relative
# relocations packed (a RELR table) where the linker can pack them, and, with the C++ runtime
# linked in, no shared library loaded beyond the C library and its loader (--as-needed keeps out
# the libm that clang++ adds).
#
#   check_startup_link.sh PROGRAM PACKED STATIC
#
# PACKED is 1 where the linker packs relative relocations, STATIC 1 where the C++ runtime is linked
# in.
set -euo pipefail
program=$1
packed=$2
static=$3
command -v readelf >/dev/null 2>&1 ||
    { echo "readelf is not installed (Debian: apt-get install binutils)"; exit 77; }

dynamic=$(readelf --dynamic --wide "$program")
failures=0
if ((packed)); then
    if grep -q '(RELR)' <<<"$dynamic"; then
        echo "ok: relative relocations packed (RELR)"
    else
        echo "MISSING: relative relocations packed (RELR): -z pack-relative-relocs was lost"
        failures=$((failures + 1))
    fi
fi
if ((static)); then
    extra=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' <<<"$dynamic" |
        grep -Evx 'libc\.so\.[0-9]+|ld-linux[-a-z0-9_.]*\.so\.[0-9]+|ld(64)?\.so\.[0-9]+' || true)
    if [[ -z $extra ]]; then
        echo "ok: no shared library but the C library and its loader"
    else
        echo "MISSING: no shared library but the C library and its loader; it also loads" \
            "$(paste -sd ' ' <<<"$extra")"
        failures=$((failures + 1))
    fi
fi
if ((failures > 0)); then
    echo "$program is not linked as its start-up needs" >&2
    exit 1
fi
