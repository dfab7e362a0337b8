#!/usr/bin/env bash
# Reads what the compiler and the linker put into the built program, and fails on any hardening it
# lacks. From the program: position-independent, read-only relocations bound at start (full RELRO),
# a stack that cannot execute and, on x86-64, an indirect-branch landing pad where main begins. From
# RECORD, main.cpp compiled exactly as the program's is with the compiler's record of its own
# switches: the stack protector, stack clash protection and, on x86-64, landing pads.
#
#   check_hardening.sh PROGRAM RECORD
set -euo pipefail
program=$1
record=$2
command -v readelf >/dev/null 2>&1 || { echo "readelf is not installed (Debian: binutils)"; exit 77; }

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --program-headers --wide "$program")
switches=$(readelf --string-dump=.GCC.command.line "$record" 2>/dev/null | tr -s ' \n' '  ')
machine=$(sed -n 's/^[[:space:]]*Machine:[[:space:]]*//p' <<<"$header")

failures=0
# expect WHAT TEXT PATTERN: fails the check, naming WHAT, unless TEXT matches the extended PATTERN.
expect() {
    if grep -Eq -- "$3" <<<"$2"; then
        echo "ok: $1"
    else
        echo "MISSING: $1"
        failures=$((failures + 1))
    fi
}
expect "position-independent executable (ELF type DYN)" "$header" 'Type:[[:space:]]+DYN'
expect "position-independent executable (PIE flag)" "$dynamic" '\(FLAGS_1\).*[[:space:]]PIE'
expect "read-only relocations (GNU_RELRO segment)" "$segments" '^[[:space:]]*GNU_RELRO[[:space:]]'
expect "immediate binding (BIND_NOW)" "$dynamic" '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW'
expect "non-executable stack (GNU_STACK without E)" "$segments" \
    '^[[:space:]]*GNU_STACK([[:space:]]+0x[0-9a-f]+){5}[[:space:]]+RW[[:space:]]'
expect "the compiler's record of its switches" "$switches" '[^[:space:]]'
expect "stack protector (-fstack-protector-strong)" "$switches" ' -fstack-protector-(strong|all)( |$)'
expect "stack clash protection (-fstack-clash-protection)" "$switches" ' -fstack-clash-protection( |$)'
if [[ $machine == *X86-64* ]]; then
    expect "indirect-branch landing pads (-fcf-protection)" "$switches" ' -fcf-protection(=full|=branch)?( |$)'
    # An indirect call may land only on an endbr64, so main, which the C library calls through a
    # pointer, must begin with one.
    command -v objdump >/dev/null 2>&1 || { echo "objdump is not installed (Debian: binutils)"; exit 77; }
    disassembly=$(objdump --disassemble=main --no-show-raw-insn --wide "$program")
    first=$(sed -n '/<main>:$/{n;s/^[[:space:]]*[0-9a-f]*:[[:space:]]*//p;q}' <<<"$disassembly")
    expect "indirect-branch landing pad at main (endbr64)" "$first" '^endbr64'
fi
if ((failures > 0)); then
    echo "$program lacks $failures of its hardening properties" >&2
    exit 1
fi
