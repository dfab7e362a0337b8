#!/usr/bin/env bash
# The start-up benchmark: the program beside the floor (floor.c), which writes the same report with
# one write per line, so that what the program costs beyond it is the program's own start-up.
#   run.sh PROGRAM FLOOR                 instructions (callgrind) and wall time (hyperfine)
#   run.sh --guard LIMIT PROGRAM FLOOR   instructions only; fails where their ratio exceeds LIMIT
# callgrind counts the same on every run whatever the machine's load, so the guard reads it; in an
# empty environment, since the loader reads every variable. Wall time depends on the load.
set -euo pipefail
# shellcheck source=tests/common.sh # $scratch, install_hint
source "$(dirname "$0")/../tests/common.sh"

usage() { echo "usage: run.sh [--guard LIMIT] PROGRAM FLOOR" >&2; exit 2; }
limit=
if [[ ${1:-} == --guard ]]; then
    if (($# != 4)) || [[ ! $2 =~ ^[0-9]+([.][0-9]+)?$ ]]; then usage; fi
    limit=$2
    shift 2
fi
(($# == 2)) || usage
paths=()
for path in "$@"; do
    [[ $path == /* ]] || path=$PWD/$path  # the loader reads the path: each run names it alike
    [[ -f $path && -x $path ]] || { echo "bench: $path is not an executable file" >&2; exit 2; }
    paths+=("$path")
done
name=${paths[0]##*/}
missing() { echo "$1 is not installed $(install_hint "$1")"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

# instructions PATH: what callgrind counts over PATH's whole run, in an empty environment, from /:
# Debian's valgrind, a shell script, exports the working folder as PWD, and the count moves with it.
instructions() {
    local log=$scratch/callgrind.log count
    env -i -C / "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
        "$1" >/dev/null 2>"$log" || { echo "bench: callgrind failed on $1:" >&2; cat "$log" >&2; exit 2; }
    count=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$log")
    [[ -n $count ]] || { echo "bench: callgrind printed no instruction count for $1" >&2; exit 2; }
    echo "$count"
}

if command -v valgrind >/dev/null 2>&1; then
    program_count=$(instructions "${paths[0]}")
    floor_count=$(instructions "${paths[1]}")
    measured=$(ratio "$program_count" "$floor_count")
    echo "instructions, callgrind, empty environment: $name $program_count, floor $floor_count, ratio $measured"
elif [[ -n $limit ]]; then
    missing valgrind
    exit 77
else
    echo "instructions: not counted, $(missing valgrind)"
fi
if [[ -n $limit ]]; then
    # Compared unrounded, so that a ratio a hair over the limit does not round down to it.
    awk -v p="$program_count" -v f="$floor_count" -v l="$limit" 'BEGIN { exit !(p / f > l) }' || exit 0
    echo "bench: $name's start-up instructions over the floor's: ratio $measured is over the limit of $limit" >&2
    exit 1
fi

for tool in hyperfine jq; do
    command -v "$tool" >/dev/null 2>&1 || { echo "wall time: not measured, $(missing "$tool")"; exit 0; }
done
# The commands are named and read back by name: hyperfine's columns have moved between versions.
json=$scratch/hyperfine.json
hyperfine -N --warmup 10 --runs 300 --style none --export-json "$json" -n program \
    "$(printf '%q' "${paths[0]}")" -n floor "$(printf '%q' "${paths[1]}")" >"$scratch/log" 2>&1 ||
    { echo "bench: hyperfine failed:" >&2; cat "$scratch/log" >&2; exit 2; }
# wall NAME: the median (least-most) of command NAME's runs, in microseconds.
# hyperfine 2 names each result in .name and keeps its times in .summary.time_wall_clock; 1.x in
# .command and at the top.
wall() { jq -r --arg name "$1" '.results[] | select((.name // .command) == $name)
    | (.summary.time_wall_clock // .) | [.median, .min, .max] | map(. * 1e6 | round)
    | "\(.[0]) (\(.[1])-\(.[2]))"' "$json"; }
program_wall=$(wall program)
floor_wall=$(wall floor)
[[ -n $program_wall && -n $floor_wall ]] || { echo "bench: $json lacks a command's times" >&2; exit 2; }
echo "wall time, hyperfine, median (min-max) microseconds: $name $program_wall, floor $floor_wall," \
    "ratio $(ratio "${program_wall%% *}" "${floor_wall%% *}")"
