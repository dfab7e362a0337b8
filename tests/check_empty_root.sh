#!/usr/bin/env bash
# Runs the built program in an empty root, a folder that holds the program alone (no loader, no
# library, no /dev, no /proc), and fails unless it writes exactly the report with status 0 and
# nothing on standard error, says why with status 1 when its output is a full device (opened here,
# outside the root), and exits 1 with its standard output closed. As root the root is entered with
# chroot, otherwise in a user namespace of its own. A program of another architecture is run by
# EMULATOR (its arguments kept), which the root then holds too, with the libraries of this
# machine that it loads (ldd's list), none of which a program of that architecture could load.
#
#   check_empty_root.sh PROGRAM [EMULATOR...]
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
program=$1
emulator=("${@:2}")
require chroot coreutils
((${#emulator[@]} == 0)) || require readelf binutils

if ((EUID == 0)); then
    enter=(chroot)
elif command -v unshare >/dev/null 2>&1 && unshare --user --map-root-user true 2>/dev/null; then
    enter=(unshare --user --map-root-user chroot)
else
    echo "neither root nor a user namespace is available here to enter an empty root"
    exit 77
fi
mkdir "$scratch/root"
cp "$program" "$scratch/root/"
if ((${#emulator[@]} > 0)); then
    emulator[0]=$(command -v "${emulator[0]}")
    cp --parents "${emulator[0]}" "$scratch/root"
    if readelf --program-headers "${emulator[0]}" | grep 'Requesting program interpreter' >/dev/null; then
        while read -r library; do
            cp --parents --dereference "$library" "$scratch/root"
        done < <(ldd "${emulator[0]}" | sed -nE 's/.*=> (\/[^ ]+) .*/\1/p; s/^\s*(\/[^ ]+) \(.*/\1/p')
    fi
fi

# in_root EXPECTED_STATUS EXPECTED_STDERR: runs the program in the root, its standard output as the
# caller set it, and compares how it ended and what it wrote to standard error.
in_root() {
    local status=0
    "${enter[@]}" "$scratch/root" "${emulator[@]}" "/${program##*/}" 2>"$scratch/stderr" || status=$?
    if ((status != $1)) || ! cmp -s "$scratch/stderr" "$2"; then
        echo "status $status, expected $1; standard error:" >&2
        cat "$scratch/stderr" >&2
        return 1
    fi
}
reports() { in_root 0 /dev/null >"$scratch/stdout" && is_the_report "$scratch/stdout"; }
to_full_device() { in_root 1 "$scratch/full-device-line" >/dev/full; }
with_output_closed() { in_root 1 "$scratch/closed-line" >&-; }
failure_line "No space left on device" >"$scratch/full-device-line"
failure_line "Bad file descriptor" >"$scratch/closed-line"
check "the exact report, status 0, nothing on standard error" reports
check "a full device: status 1 and the one line" to_full_device
check "standard output closed: status 1 and the one line" with_output_closed
finish "$program in an empty root"
