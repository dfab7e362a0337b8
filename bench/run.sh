#!/usr/bin/env bash
# Start-up benchmark: measures number-swap beside the floor (a C program making the same three
# writes through libc.so.6) in one run, and prints instructions, peak resident memory, wall time and
# the ratios.
#
#   run.sh [--runs N] [--compiler TEXT] PROGRAM FLOOR MEASURE
#       the full report; N runs of each for memory and time (default 500)
#   run.sh --guard LIMIT PROGRAM FLOOR
#       instructions only, in an empty environment; fails when the ratio exceeds LIMIT
#
# Instructions come from callgrind and do not depend on the machine's load. They do depend on the
# environment: the loader's start-up reads every variable, so both programs are counted twice, once
# in this shell's environment and once in an empty one.
set -euo pipefail

runs=500
compiler=unknown
guard_limit=
while (($# > 0)); do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --compiler) compiler=$2; shift 2 ;;
    --guard) guard_limit=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "bench: unknown option: $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
if [[ -n $guard_limit ]]; then
    (($# == 2)) || { echo "usage: run.sh --guard LIMIT PROGRAM FLOOR" >&2; exit 2; }
else
    (($# == 3)) || { echo "usage: run.sh [--runs N] [--compiler TEXT] PROGRAM FLOOR MEASURE" >&2; exit 2; }
fi
program=$1
floor=$2
measure=${3:-}

if ! command -v valgrind >/dev/null 2>&1; then
    echo "bench: cannot count instructions: valgrind is not installed (Debian: apt-get install valgrind)" >&2
    exit 3
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# instructions here|empty PATH: prints the instructions callgrind counts over PATH's whole run, in
# this shell's environment or in an empty one.
instructions() {
    local log=$scratch/callgrind.log
    local -a prefix=()
    [[ $1 == empty ]] && prefix=(env -i)
    if ! "${prefix[@]}" valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out.%p" \
        "$2" >/dev/null 2>"$log"; then
        echo "bench: callgrind failed on $2:" >&2
        cat "$log" >&2
        exit 2
    fi
    local count
    count=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' "$log")
    if [[ -z $count ]]; then
        echo "bench: callgrind printed no instruction count for $2" >&2
        exit 2
    fi
    echo "$count"
}

# ratio A B: A / B to two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

if [[ -n $guard_limit ]]; then
    program_count=$(instructions empty "$program")
    floor_count=$(instructions empty "$floor")
    measured=$(ratio "$program_count" "$floor_count")
    echo "instructions in an empty environment: number-swap $program_count, floor $floor_count," \
        "ratio $measured (limit $guard_limit)"
    if awk -v r="$measured" -v l="$guard_limit" 'BEGIN { exit !(r > l) }'; then
        echo "bench: start-up costs $measured times the floor's instructions, over the limit of $guard_limit" >&2
        exit 1
    fi
    exit 0
fi

environment_size=$(env | grep -c '=' || true)
here_program=$(instructions here "$program")
here_floor=$(instructions here "$floor")
empty_program=$(instructions empty "$program")
empty_floor=$(instructions empty "$floor")
"$measure" "$runs" "$program" "$floor" >"$scratch/measure.out"
read -r _ _ rss_program rss_program_min rss_program_max _ wall_program wall_program_min wall_program_max \
    < <(sed -n 1p "$scratch/measure.out")
read -r _ _ rss_floor rss_floor_min rss_floor_max _ wall_floor wall_floor_min wall_floor_max \
    < <(sed -n 2p "$scratch/measure.out")
read -r _ _ rss_before_exec < <(sed -n 3p "$scratch/measure.out")

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "Measured on: ${cpu:-unknown CPU}, $(nproc) cores, Linux $(uname -r)"
echo "             $(getconf GNU_LIBC_VERSION 2>/dev/null || echo 'libc unknown'), compiler $compiler," \
    "$(valgrind --version)"
if command -v readelf >/dev/null 2>&1; then
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | paste -sd ' ')
    echo "number-swap: $(stat -c %s "$program") bytes, needs: ${needed:-nothing (fully static)}"
fi
echo
printf '%-42s %14s %14s %7s\n' "" number-swap floor ratio
printf '%-42s %14s %14s %7s\n' "instructions, this environment ($environment_size vars)" \
    "$here_program" "$here_floor" "$(ratio "$here_program" "$here_floor")"
printf '%-42s %14s %14s %7s\n' "instructions, empty environment" \
    "$empty_program" "$empty_floor" "$(ratio "$empty_program" "$empty_floor")"
printf '%-42s %14s %14s %7s\n' "peak resident memory, KiB (median)" \
    "$rss_program" "$rss_floor" "$(ratio "$rss_program" "$rss_floor")"
printf '%-42s %14s %14s\n' "  spread over $runs runs (min-max)" \
    "$rss_program_min-$rss_program_max" "$rss_floor_min-$rss_floor_max"
printf '%-42s %14s %14s %7s\n' "wall time, microseconds (median)" \
    "$wall_program" "$wall_floor" "$(ratio "$wall_program" "$wall_floor")"
printf '%-42s %14s %14s\n' "  spread over $runs runs (min-max)" \
    "$wall_program_min-$wall_program_max" "$wall_floor_min-$wall_floor_max"
echo
if ((rss_before_exec >= rss_program_min || rss_before_exec >= rss_floor_min)); then
    echo "bench: the runner held $rss_before_exec KiB before exec, as much as a measured peak," \
        "so the memory figures are not the programs' own" >&2
    exit 2
fi
echo "Peak memory is the kernel's figure for each run; the forked runner held at most $rss_before_exec KiB"
echo "before exec, below every figure above, so none of them is the runner's."
