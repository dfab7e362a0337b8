#!/usr/bin/env bash
# A check of a check: runs CHECK on something wrong and passes only where CHECK fails (a status
# other than 0, and other than 77, a skip's) and says what is wrong: every PATTERN, an extended
# regular expression, matches a line of what it prints. A check that printed its complaint and still
# exited 0 fails this. With --drift, CHECK is handed, wherever FILE is one of its arguments, a copy
# of FILE changed by the sed SCRIPT; a SCRIPT that changes nothing fails, since the fault was never
# made. Where CHECK skips, this skips too, with its reason.
#
#   rejects.sh [--drift FILE SCRIPT] PATTERN... -- CHECK...
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
drifted=
if [[ ${1:-} == --drift ]]; then
    original=$2
    drifted=$scratch/drifted/$(basename "$original")
    mkdir -p "$(dirname "$drifted")"
    sed -E "$3" "$original" >"$drifted"
    if cmp -s "$original" "$drifted"; then
        echo "FAILED: the fault was not made: sed '$3' changes nothing in $original"
        exit 1
    fi
    echo "The check is handed $original changed by sed '$3':"
    diff "$original" "$drifted" || true
    shift 3
fi
patterns=()
while (($# > 0)) && [[ $1 != -- ]]; do
    patterns+=("$1")
    shift
done
((${#patterns[@]} > 0 && $# > 1)) ||
    { echo "usage: rejects.sh [--drift FILE SCRIPT] PATTERN... -- CHECK..." >&2; exit 2; }
shift
command=("$@")
if [[ -n $drifted ]]; then
    for index in "${!command[@]}"; do
        [[ ${command[index]} != "$original" ]] || command[index]=$drifted
    done
fi

status=0
output=$("${command[@]}" 2>&1) || status=$?
printf '%s\n' "$output"
if ((status == 77)); then
    echo "the check could not run, so its rejection was not seen: $(awk 'NF { reason = $0 } END { print reason }' <<<"$output")"
    exit 77
fi
check "the check fails (status $status)" test "$status" -ne 0
for pattern in "${patterns[@]}"; do
    check "the check says /$pattern/" matches "$output" "$pattern"
done
finish "the check of a wrong input"
