#!/usr/bin/env bash
# Reads what the compiler and the linker put into the built program, and fails on any hardening it
# lacks (HACKING.md, Hardening, lists them): from PROGRAM, its ELF headers and the landing pad where
# main begins; from RECORD, main.cpp compiled exactly as the program's is with the compiler's record
# of its own switches. The architecture is the program's own, read from its header. Debian's
# hardening-check misreads this program: it takes the static-pie program (no PHDR) for a shared
# library, wants __stack_chk_fail imported, which only a function that needs a canary calls (the
# g++ build has none), and wants the CET property, which Debian 12's start files lack.
#
#   check_hardening.sh PROGRAM RECORD [OBJDUMP]
#
# OBJDUMP is one that reads the program's architecture (a cross toolchain's); the default is the
# machine's own.
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
program=$1
record=$2
objdump=${3:-objdump}
require readelf binutils
require "$objdump" binutils

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --program-headers --wide "$program")
# An unreadable record (LLVM bitcode, say) fails the record's own check below, saying so.
switches=$(readelf --string-dump=.GCC.command.line "$record" 2>/dev/null | tr -s ' \n' '  ') || switches=
machine=$(sed -n 's/^[[:space:]]*Machine:[[:space:]]*//p' <<<"$header")

check "position-independent executable (ELF type DYN)" matches "$header" 'Type:[[:space:]]+DYN'
check "position-independent executable (PIE flag)" matches "$dynamic" '\(FLAGS_1\).*[[:space:]]PIE'
check "read-only relocations (GNU_RELRO segment)" matches "$segments" '^[[:space:]]*GNU_RELRO[[:space:]]'
check "immediate binding (BIND_NOW)" matches "$dynamic" '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW'
check "non-executable stack (GNU_STACK without E)" matches "$segments" \
    '^[[:space:]]*GNU_STACK([[:space:]]+0x[0-9a-f]+){5}[[:space:]]+RW[[:space:]]'
check "the compiler's record of its switches" matches "$switches" '[^[:space:]]'
check "stack protector (-fstack-protector-strong)" matches "$switches" ' -fstack-protector-(strong|all)( |$)'
check "stack clash protection (-fstack-clash-protection)" matches "$switches" ' -fstack-clash-protection( |$)'
# first_instruction_of_main: main, which the C library calls through a pointer, is where an indirect
# branch lands, so with landing pads it begins with one.
first_instruction_of_main() {
    "$objdump" --disassemble=main --no-show-raw-insn --wide "$program" |
        sed -n '/<main>:$/{n;s/^[[:space:]]*[0-9a-f]*:[[:space:]]*//p;q}'
}
# unreachable_pad: why main's landing pad cannot be where it begins, where that is so: clang's
# -fsanitize=function (a part of -fsanitize=undefined) begins each function with a jump over a
# signature, ahead of its landing pad.
unreachable_pad=
case $machine in
*X86-64* | *80386*)
    landing_pad=endbr64
    [[ $machine == *80386* ]] && landing_pad=endbr32
    check "indirect-branch landing pads (-fcf-protection)" matches "$switches" ' -fcf-protection(=full|=branch)?( |$)'
    if matches "$(first_instruction_of_main)" '^jmp[[:space:]]+[0-9a-f]+ <main\+0x8>'; then
        unreachable_pad="main begins with a jump over the signature of clang's -fsanitize=function, ahead of its landing pad"
    else
        check "indirect-branch landing pad at main ($landing_pad)" matches "$(first_instruction_of_main)" "^$landing_pad"
    fi
    ;;
*AArch64*)
    # Pointer authentication of return addresses and BTI landing pads; paciasp is one.
    check "branch protection (-mbranch-protection=standard)" matches "$switches" ' -mbranch-protection=standard( |$)'
    check "indirect-branch landing pad at main (paciasp or bti)" matches "$(first_instruction_of_main)" \
        '^(paciasp|pacibsp|bti)'
    ;;
esac
finish "$program's hardening"
if [[ -n $unreachable_pad ]]; then
    echo "$unreachable_pad: the rest holds, but the landing pad at main cannot be checked in this build"
    exit 77
fi
