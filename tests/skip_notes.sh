#!/usr/bin/env bash
# CTest shows no output of a skipped test, so each skipped test's reason is noted and the notes are
# printed after the run (CTestCustom.cmake, made by tests/CMakeLists.txt): a script test's in a file
# of its own, a GoogleTest case's from the XML report that GoogleTest writes of each case into the
# folder's gtest/ (gtest_discover_tests' XML_OUTPUT_DIR), whose <skipped message="FILE:LINE
# REASON"> gives it.
#
#   skip_notes.sh run NOTE COMMAND...   runs COMMAND; where it exits 77 (skipped), writes the last
#                                       line it printed, its reason, to NOTE
#   skip_notes.sh clear FOLDER          removes the notes of an earlier run
#   skip_notes.sh show FOLDER           prints each note in FOLDER, and each GoogleTest case that
#                                       its report there shows skipped: the test, and why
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
    notes=()
    for note in "$2"/*; do
        [[ -f $note ]] && notes+=("${note##*/}: $(cat "$note")")
    done
    if [[ -d $2/gtest ]]; then
        mapfile -t -O "${#notes[@]}" notes < <(find "$2/gtest" -name '*.xml' -exec awk '
            /<testcase / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
                           match($0, /classname="[^"]*"/); suite = substr($0, RSTART + 11, RLENGTH - 12) }
            /<skipped message="/ { match($0, /message="[^"]*"/); reason = substr($0, RSTART + 9, RLENGTH - 10)
                                   sub(/^[^&]*&#x0A;/, "", reason); gsub(/&#x0A;/, " ", reason)
                                   gsub(/&apos;/, "\047", reason); gsub(/&quot;/, "\"", reason)
                                   gsub(/&lt;/, "<", reason); gsub(/&gt;/, ">", reason)
                                   gsub(/&amp;/, "\\&", reason)
                                   print suite "." name ": " reason }' {} +)
    fi
    ((${#notes[@]} > 0)) || exit 0
    echo "Skipped, and why:"
    printf '  %s\n' "${notes[@]}" | sort
    ;;
*)
    echo "usage: skip_notes.sh run NOTE COMMAND... | clear FOLDER | show FOLDER" >&2
    exit 2
    ;;
esac
