#!/usr/bin/env bash
# A check of a check: runs CHECK on something wrong and passes only where CHECK fails (a status
# other than 0, and other than 77, a skip's) and says what is wrong: every PATTERN, an extended
# regular expression, matches a line of what it prints. A check that printed its complaint and still
# exited 0 fails this. Where CHECK skips, this skips too, with its reason.
#
#   rejects.sh PATTERN... -- CHECK...
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
patterns=()
while (($# > 0)) && [[ $1 != -- ]]; do
    patterns+=("$1")
    shift
done
((${#patterns[@]} > 0 && $# > 1)) ||
    { echo "usage: rejects.sh PATTERN... -- CHECK..." >&2; exit 2; }
shift
command=("$@")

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
