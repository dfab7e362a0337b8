#!/usr/bin/env bash
# CTest shows no output of a skipped test, so each skipped test's reason is noted in a file of its
# own and the notes are printed after the run (CTestCustom.cmake, made by tests/CMakeLists.txt).
#
#   skip_notes.sh run NOTE COMMAND...   runs COMMAND; where it exits 77 (skipped), writes the last
#                                       line it printed, its reason, to NOTE
#   skip_notes.sh clear FOLDER          removes the notes of an earlier run
#   skip_notes.sh show FOLDER           prints each note in FOLDER: the test, and why it skipped
set -uo pipefail
case ${1:-} in
run)
    note=$2
    shift 2
    output=$("$@" 2>&1)
    status=$?
    printf '%s\n' "$output"
    if ((status == 77)); then
        mkdir -p "$(dirname "$note")"
        awk 'NF { reason = $0 } END { print reason }' <<<"$output" >"$note"
    fi
    exit "$status"
    ;;
clear)
    rm -rf "$2"
    ;;
show)
    shopt -s nullglob
    notes=("$2"/*)
    ((${#notes[@]} > 0)) || exit 0
    echo "Skipped, and why:"
    for note in "${notes[@]}"; do
        echo "  ${note##*/}: $(cat "$note")"
    done
    ;;
*)
    echo "usage: skip_notes.sh run NOTE COMMAND... | clear FOLDER | show FOLDER" >&2
    exit 2
    ;;
esac
