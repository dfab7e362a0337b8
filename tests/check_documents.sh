#!/usr/bin/env bash
# The README's and the manual page's copies of what the program writes hold the same text as
# tests/expected/, the one home of that text: the report, its size in bytes, and the failure line.
# The manual page's examples are run with PROGRAM, and each must print what the page shows. A
# failure names the home of the text that the copy should hold.
#
#   check_documents.sh README MANUAL_PAGE PROGRAM [RUNNER...]
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
readme=$1
page=$2
program=$3
runner=("${@:4}")
report_bytes=$(wc -c <"$expected/report.txt")
name=$(program_name)

# same WHAT HOME EXPECTED ACTUAL: ACTUAL, the copy that WHAT names, holds EXPECTED, the text of
# HOME (the file that holds it); where it does not, the failure names both and shows the change.
same() { same_text "$1 differs from $2, which holds the program's text" "$3" "$4" >&2; }
# block_after FILE PATTERN: the lines of the first fenced block after the first line of FILE that
# matches PATTERN.
block_after() {
    awk -v pattern="$2" '!found && $0 ~ pattern { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next } inside { print }' "$1"
}
# page_block PATTERN: the lines between .EX and .EE of the first example block after the first line
# of the manual page that matches PATTERN, with groff's escapes for a hyphen undone.
page_block() {
    awk -v pattern="$1" '!found && $0 ~ pattern { found = 1; next }
        found && /^\.EX$/ { inside = 1; next } inside && /^\.EE$/ { exit } inside { print }' "$page" |
        sed 's/\\-/-/g'
}
failure_example=$(failure_line "No space left on device")

block_after "$readme" '^Its whole output' >"$scratch/readme-report"
check "the README's report is tests/expected/report.txt" \
    same "The README's report" tests/expected/report.txt "$expected/report.txt" "$scratch/readme-report"
check "the README gives the report's size, $report_bytes bytes" \
    matches "$(grep '^Its whole output' "$readme")" "^Its whole output, $report_bytes bytes"
block_after "$readme" '^## When the report cannot be written' >"$scratch/readme-failure"
check "the README's failure line is tests/expected/failure.txt's" \
    same "The README's failure line" tests/expected/failure.txt <(echo "$failure_example") \
        "$scratch/readme-failure"

page_block '^\.SH OUTPUT$' >"$scratch/page-report"
check "the manual page's report is tests/expected/report.txt" \
    same "The manual page's report" tests/expected/report.txt "$expected/report.txt" \
        "$scratch/page-report"
# The number of the report's lines, as the page writes it.
report_lines=$(wc -l <"$expected/report.txt")
numbers=(none one two three four five six seven eight nine ten)
check "the manual page gives the report's lines and size, ${numbers[report_lines]:-$report_lines} lines, $report_bytes bytes (tests/expected/report.txt)" \
    grep -q "these ${numbers[report_lines]:-$report_lines} lines, $report_bytes bytes in all:$" "$page"
# The page writes the failure line as its fixed text in bold and then the reason in italics.
diagnostics=$(awk '/^\.SH DIAGNOSTICS$/ { found = 1 } found && /^\.B / { sub(/^\.B /, ""); print; exit }' "$page" |
    sed 's/\\-/-/g')
check "the manual page's failure line is tests/expected/failure.txt's" \
    same "The manual page's failure line" tests/expected/failure.txt \
        <(failure_line "") <(echo "$diagnostics ")

# Each example of the page's EXAMPLES, "$ COMMAND" and the lines it prints, run with this build's
# program in place of the installed one.
awk '/^\.SH EXAMPLES$/ { found = 1; next } found && /^\.SH / { exit }
    found && /^\.EX$/ { inside = 1; next } found && /^\.EE$/ { inside = 0; print "$"; next }
    inside { print }' "$page" | sed 's/\\-/-/g' >"$scratch/examples"
mkdir "$scratch/bin"
printf '#!/usr/bin/env bash\nexec %s "$@"\n' "$(printf '%q ' "${runner[@]}" "$program")" >"$scratch/bin/$name"
chmod +x "$scratch/bin/$name"
examples=0
while IFS= read -r line; do
    if [[ $line == '$ '* || $line == '$' ]]; then
        if [[ -n ${command:-} ]]; then
            examples=$((examples + 1))
            check "the manual page's example '$command' prints what the page shows" \
                same "What the manual page shows of '$command'" "the program's output" \
                <(PATH=$scratch/bin:$PATH bash -c "$command" 2>&1) "$scratch/shown"
        fi
        command=${line#\$ }
        command=${command#\$}
        : >"$scratch/shown"
    else
        echo "$line" >>"$scratch/shown"
    fi
done <"$scratch/examples"
check "the manual page has examples to run" test "$examples" -gt 0

finish "the documents"
