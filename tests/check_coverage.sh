#!/usr/bin/env bash
# Merges the counts that one binary's runs left in its profile folder and reports that binary's line
# and branch coverage of one source file, also into report.txt there; fails unless every line and
# every branch of it was run.
#
#   check_coverage.sh LLVM_PROFDATA LLVM_COV PROFILE_DIR SOURCE OBJECT...
set -euo pipefail
profdata=$1
cov=$2
profiles=$3
source=$4
shift 4
objects=("$@")

shopt -s nullglob
raw=("$profiles"/*.profraw)
if ((${#raw[@]} == 0)); then
    echo "coverage: no counts in $profiles: run every test first" >&2
    exit 1
fi
"$profdata" merge --sparse --output="$profiles/merged.profdata" "${raw[@]}"

arguments=(--instr-profile="$profiles/merged.profdata" "${objects[0]}")
for object in "${objects[@]:1}"; do
    arguments+=(--object="$object")
done
report=$("$cov" report --show-branch-summary "${arguments[@]}" "$source")
echo "$report" | tee "$profiles/report.txt"
# The TOTAL row: regions, missed, cover, functions, missed, executed, lines, missed, cover,
# branches, missed, cover.
read -r lines missed_lines branches missed_branches < <(awk '$1 == "TOTAL" { print $8, $9, $11, $12 }' <<<"$report")
if [[ -z ${lines:-} ]]; then
    echo "coverage: llvm-cov printed no total for $source" >&2
    exit 1
fi
if ((missed_lines > 0 || missed_branches > 0)); then
    echo "coverage: $missed_lines of $lines lines and $missed_branches of $branches branches of" \
        "$source were never run:" >&2
    "$cov" show --show-branches=count --show-line-counts "${arguments[@]}" "$source" >&2
    exit 1
fi
echo "coverage: every one of the $lines lines and $branches branches of $source was run"
