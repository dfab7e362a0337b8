#!/usr/bin/env bash
# No pipeline of the project's scripts ends in a reader that may stop before its writer is done
# (grep -q or -m, head): under pipefail the writer's SIGPIPE then fails the pipeline, or not,
# as the two race. Its reader reads to the end instead (grep >/dev/null, sed -n 1p). shellcheck
# has no such check.
#
#   check_pipe_readers.sh SCRIPT...
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"

# Each command as one line, continued lines joined, comments left out, named FILE:LINE.
commands() {
    awk 'FNR == 1 { held = "" }
        { line = $0; sub(/^[ \t]*#.*/, "", line); sub(/[ \t]+#[^"'\'']*$/, "", line) }
        line ~ /(\\|\|)[ \t]*$/ { sub(/\\[ \t]*$/, "", line); held = held line " "; next }
        { print FILENAME ":" FNR ": " held line; held = "" }' "$@"
}
early='[^|]\|[[:space:]]*(head|grep([[:space:]]+-[A-Za-z]+)*[[:space:]]+-[A-Za-z]*[qm][A-Za-z]*|grep[^|]*--(quiet|silent|max-count))([[:space:]]|$)'
early_readers=$(commands "$@" | grep -E "$early" || true)
reads_to_the_end() {
    [[ -z $early_readers ]] && return
    echo "a pipeline's reader may stop early, in:"
    echo "  ${early_readers//$'\n'/$'\n'  }"
    return 1
}
check "every pipeline's reader reads to the end ($# scripts)" reads_to_the_end
finish "the pipe-reader check"
