#!/usr/bin/env bash
# Reads what the compiler and the linker put into the built program, and fails on any hardening it
# lacks. From the program: position-independent, read-only relocations bound at start (full RELRO),
# a stack that cannot execute and, on x86-64 and arm64, an indirect-branch landing pad where main
# begins. From RECORD, main.cpp compiled exactly as the program's is with the compiler's record of
# its own switches: the stack protector, stack clash protection and, on x86-64 and arm64, landing
# pads. The architecture is the program's own, read from its header.
#
#   check_hardening.sh PROGRAM RECORD [OBJDUMP]
#
# OBJDUMP is one that reads the program's architecture (a cross toolchain's); the default is the
# machine's own.
set -euo pipefail
program=$1
record=$2
objdump=${3:-objdump}
command -v readelf >/dev/null 2>&1 || { echo "readelf is not installed (Debian: apt-get install binutils)"; exit 77; }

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
# first_instruction_of_main: main, which the C library calls through a pointer, is where an indirect
# branch lands, so with landing pads it begins with one.
first_instruction_of_main() {
    command -v "$objdump" >/dev/null 2>&1 || { echo "$objdump is not installed (Debian: apt-get install binutils)"; exit 77; }
    "$objdump" --disassemble=main --no-show-raw-insn --wide "$program" |
        sed -n '/<main>:$/{n;s/^[[:space:]]*[0-9a-f]*:[[:space:]]*//p;q}'
}
case $machine in
*X86-64*)
    expect "indirect-branch landing pads (-fcf-protection)" "$switches" ' -fcf-protection(=full|=branch)?( |$)'
    expect "indirect-branch landing pad at main (endbr64)" "$(first_instruction_of_main)" '^endbr64'
    ;;
*AArch64*)
    # Pointer authentication of return addresses and BTI landing pads; paciasp is one.
    expect "branch protection (-mbranch-protection=standard)" "$switches" ' -mbranch-protection=standard( |$)'
    expect "indirect-branch landing pad at main (paciasp or bti)" "$(first_instruction_of_main)" \
        '^(paciasp|pacibsp|bti)'
    ;;
esac
if ((failures > 0)); then
    echo "$program lacks $failures of its hardening properties" >&2
    exit 1
fi
