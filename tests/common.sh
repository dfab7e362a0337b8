# shellcheck shell=bash
# Sourced by the shell tests and the benchmark: a scratch folder, removed on every exit; the
# expected output; and the checks.
#
#   $scratch                    a folder of this run's own
#   $expected                   tests/expected/: report.txt, and failure.txt with %s for the reason
#                               and @PROJECT_NAME@ for the program's name
#   program_name                the program's name, the project's, which ctest hands the tests as
#                               PROJECT_NAME; fails where it is not set
#   require PROGRAM PACKAGE     skips the test (status 77), naming PACKAGE, where PROGRAM is missing
#   install_hint PACKAGE...     how a message names what to install
#   check WHAT COMMAND...       runs COMMAND; prints "ok: WHAT", or "FAILED: WHAT" and counts it
#   matches TEXT PATTERN        whether TEXT matches the extended regular expression PATTERN
#   lacks TEXT PATTERN          whether it does not
#   failure_line REASON         the failure line the program writes for REASON (strerror's text)
#   same_text WHAT EXPECTED ACTUAL
#                               whether file ACTUAL holds what file EXPECTED does; where not, says
#                               that WHAT differs, and how
#   is_the_report FILE          whether FILE holds exactly the report; where not, says how it
#                               differs from tests/expected/report.txt, the report's home
#   reports_exactly COMMAND...  whether COMMAND (a program, after its emulator if any) exits 0,
#                               having written exactly the report and nothing on standard error
#   elf_identity PROGRAM        its ELF class, byte order and machine, as readelf names them
#   elf_identity_of ARCHITECTURE
#                               the same, as a program for the Debian ARCHITECTURE must have them,
#                               from dpkg-architecture's bits, endianness and CPU
#   finish WHAT                 exits 1, saying "WHAT: N of its checks failed", where any did
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
expected=$(cd "$(dirname "${BASH_SOURCE[0]}")/expected" && pwd)
failures=0

install_hint() { echo "(Debian: apt-get install $*)"; }

require() {
    command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed $(install_hint "$2")"; exit 77; }
}

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

matches() { grep -Eq -- "$2" <<<"$1"; }
lacks() { ! matches "$1" "$2"; }

program_name() {
    [[ -n ${PROJECT_NAME:-} ]] ||
        { echo "FAILED: PROJECT_NAME, the program's name, is not set (ctest sets it from the build)" >&2; exit 1; }
    echo "$PROJECT_NAME"
}
failure_line() {
    local name
    name=$(program_name)
    sed -e "s/@PROJECT_NAME@/$name/" -e "s/%s/$1/" "$expected/failure.txt"
}

same_text() {
    # diff reads each file once, so that a process substitution is compared as it is shown.
    local difference
    difference=$(diff -- "$2" "$3") && return
    echo "$1:"
    printf '%s\n' "$difference"
    return 1
}

is_the_report() {
    same_text "the program's output differs from tests/expected/report.txt, which holds its report" \
        "$expected/report.txt" "$1"
}

reports_exactly() {
    "$@" >"$scratch/report" 2>"$scratch/errors" && is_the_report "$scratch/report" && [[ ! -s $scratch/errors ]]
}

finish() {
    if ((failures > 0)); then
        echo "$1: $failures of its checks failed" >&2
        exit 1
    fi
}

elf_identity() {
    LC_ALL=C readelf --file-header --wide "$1" | awk -F': *' '
        $1 ~ /^ *Class$/ { class = $2 } $1 ~ /^ *Data$/ { sub(/.*, /, "", $2); data = $2 }
        $1 ~ /^ *Machine$/ { machine = $2 } END { print class ", " data ", " machine }'
}

elf_identity_of() {
    local bits endian cpu machine
    if ! bits=$(dpkg-architecture -f -a"$1" -qDEB_HOST_ARCH_BITS 2>/dev/null) ||
        ! endian=$(dpkg-architecture -f -a"$1" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null) ||
        ! cpu=$(dpkg-architecture -f -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null); then
        echo "dpkg-architecture does not know the architecture $1" >&2
        return 1
    fi
    # readelf's name of the ELF machine of each GNU CPU.
    case $cpu in
    x86_64) machine="Advanced Micro Devices X86-64" ;;
    i?86) machine="Intel 80386" ;;
    aarch64) machine=AArch64 ;;
    arm*) machine=ARM ;;
    powerpc64*) machine=PowerPC64 ;;
    s390x) machine="IBM S/390" ;;
    mips*) machine="MIPS R3000" ;;
    riscv64) machine=RISC-V ;;
    *) echo "no ELF machine is known here for the CPU $cpu of $1" >&2; return 1 ;;
    esac
    echo "ELF$bits, $endian endian, $machine"
}
