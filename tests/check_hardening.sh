#!/usr/bin/env bash
# Reads the built program's ELF headers and fails on any hardening it lacks: position-independent,
# read-only relocations bound at start (full RELRO), a stack that cannot execute, the stack
# protector's check linked in, and an indirect-branch landing pad where main begins.
set -euo pipefail
program=$1
command -v readelf >/dev/null 2>&1 || { echo "readelf is not installed (Debian: binutils)"; exit 77; }

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --program-headers --wide "$program")
symbols=$(readelf --dyn-syms --wide "$program")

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
# The failure path keeps its line in a local array, so the strong protector guards it.
expect "stack protector (__stack_chk_fail)" "$symbols" '[[:space:]]__stack_chk_fail(@|$)'
# An indirect call may land only on an endbr64, so main, which the C library calls through a
# pointer, must begin with one.
if [[ $(uname -m) == x86_64 ]]; then
    command -v objdump >/dev/null 2>&1 || { echo "objdump is not installed (Debian: binutils)"; exit 77; }
    disassembly=$(objdump --disassemble=main --no-show-raw-insn --wide "$program")
    first=$(sed -n '/<main>:$/{n;s/^[[:space:]]*[0-9a-f]*:[[:space:]]*//p;q}' <<<"$disassembly")
    expect "indirect-branch landing pad at main (endbr64)" "$first" '^endbr64'
fi
if ((failures > 0)); then
    echo "$program lacks $failures of its hardening properties" >&2
    exit 1
fi
