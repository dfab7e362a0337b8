#!/usr/bin/env bash
# Start-up benchmark: measures the program beside the floor (a C program making the same three
# writes through libc.so.6) in one run, and prints instructions, memory, wall time, size and the
# ratios to the floor. Wall time comes from hyperfine; memory from the runner measure.c, which reads
# what no packaged tool does (see there); instructions from callgrind and perf.
#
#   run.sh [--runs N] [--compiler TEXT] MEASURE FLOOR LABEL=PROGRAM...
#       the full report, for each labelled build of the program; N runs of each for memory and
#       time (default 500)
#   run.sh --guard LIMIT PROGRAM FLOOR
#       instructions only, in an empty environment; fails when the ratio exceeds LIMIT
#
# Instructions are counted by callgrind, whose count does not depend on the machine's load. It
# includes what valgrind itself adds to the process and follows its simulated CPU; where the
# machine has hardware counters, perf's count of user-space instructions (instructions:u) is given
# too. Both depend on the environment, because the loader reads every variable: callgrind counts
# each program in this shell's environment and in an empty one. doc/start-up.md says how each
# figure varies.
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
    (($# >= 3)) || { echo "usage: run.sh [--runs N] [--compiler TEXT] MEASURE FLOOR LABEL=PROGRAM..." >&2; exit 2; }
fi

# shellcheck source=tests/common.sh
source "$(dirname "$0")/../tests/common.sh"
have_valgrind=false
command -v valgrind >/dev/null 2>&1 && have_valgrind=true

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

# ratio A B [DECIMALS]: A / B to DECIMALS (2) decimals, or "-" where either is not a number.
ratio() {
    if [[ $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]]; then
        awk -v a="$1" -v b="$2" -v decimals="${3:-2}" 'BEGIN { printf "%.*f", decimals, a / b }'
    else
        echo -
    fi
}

if [[ -n $guard_limit ]]; then
    require valgrind valgrind
    program_count=$(instructions empty "$1")
    floor_count=$(instructions empty "$2")
    measured=$(ratio "$program_count" "$floor_count" 4)
    echo "instructions in an empty environment: ${1##*/} $program_count, floor $floor_count," \
        "ratio $measured (limit $guard_limit)"
    # Compared unrounded: a ratio a hair above the limit must not round down to it.
    if awk -v p="$program_count" -v f="$floor_count" -v l="$guard_limit" 'BEGIN { exit !(p / f > l) }'; then
        echo "bench: start-up costs $measured times the floor's instructions, over the limit of $guard_limit" >&2
        exit 1
    fi
    exit 0
fi

measure=$1
floor=$2
shift 2
labels=(floor)
paths=("$floor")
for labelled in "$@"; do
    [[ $labelled == *=* ]] || { echo "bench: a program is given as LABEL=PATH: $labelled" >&2; exit 2; }
    labels+=("${labelled%%=*}")
    paths+=("${labelled#*=}")
done

# perf_instructions PATH: the mean of perf's instructions:u over 21 runs in an empty environment.
perf_instructions() {
    env -i perf stat -x, -r 21 -e instructions:u "$1" 2>&1 >/dev/null | awk -F, 'NR == 1 { print $1 }'
}
have_perf=false
if ! command -v perf >/dev/null 2>&1; then
    no_perf="perf is not installed $(install_hint linux-perf)"
elif [[ $(perf_instructions /bin/true 2>/dev/null) =~ ^[0-9]+$ ]]; then
    have_perf=true
else
    no_perf="this machine has none that perf can read"
fi

declare -A figure
for i in "${!paths[@]}"; do
    path=${paths[$i]}
    if $have_valgrind; then
        figure[$i,here]=$(instructions here "$path")
        figure[$i,empty]=$(instructions empty "$path")
    fi
    if $have_perf; then
        figure[$i,perf]=$(perf_instructions "$path")
    fi
    figure[$i,size]=$(stat -c %s "$path")
    if command -v strip >/dev/null 2>&1; then
        strip --strip-all -o "$scratch/stripped" "$path"
        figure[$i,stripped]=$(stat -c %s "$scratch/stripped")
    else
        figure[$i,stripped]=-
    fi
done
"$measure" "$runs" "${paths[@]}" >"$scratch/measure.out"
# Each line of the runner's output: a label and the median, minimum and maximum, for each figure.
for i in "${!paths[@]}"; do
    IFS=$'\t' read -r -a fields < <(sed -n "$((i + 1))p" "$scratch/measure.out")
    for column in 0 4; do
        name=$(case $column in 0) echo exact ;; *) echo peak ;; esac)
        figure[$i,$name]=${fields[column + 1]}
        figure[$i,${name}_min]=${fields[column + 2]}
        figure[$i,${name}_max]=${fields[column + 3]}
    done
done
IFS=$'\t' read -r _ before_exec < <(sed -n "$((${#paths[@]} + 1))p" "$scratch/measure.out")

# Wall time from hyperfine, where it is installed: each program run on its own (no shell). The
# programs take turns, in rounds of a tenth of the runs each (after one warm-up run), so that a
# change in the machine's load reaches them alike; a program's figure is the median of its rounds'
# medians, between the least and the most of any run. hyperfine's CSV gives seconds, turned into
# microseconds here.
have_hyperfine=false
if command -v hyperfine >/dev/null 2>&1; then
    have_hyperfine=true
    quoted=()
    for path in "${paths[@]}"; do
        quoted+=("$(printf '%q' "$path")")
    done
    rounds=10
    per_round=$(((runs + rounds - 1) / rounds))
    ((per_round >= 2)) || per_round=2
    for ((round = 1; round <= rounds; round++)); do
        hyperfine --shell=none --runs "$per_round" --warmup 1 --style none \
            --export-csv "$scratch/wall-$round.csv" "${quoted[@]}" >/dev/null
    done
    # Each row after the header: command, mean, stddev, median, user, system, min, max.
    for i in "${!paths[@]}"; do
        awk -F, -v row=$((i + 2)) 'FNR == row { print $4, $7, $8 }' "$scratch"/wall-*.csv >"$scratch/rounds"
        read -r "figure[$i,wall]" < <(sort -g -k1,1 "$scratch/rounds" | awk '{ m[NR] = $1 }
            END { printf "%.0f\n", (NR % 2 ? m[(NR + 1) / 2] : (m[NR / 2] + m[NR / 2 + 1]) / 2) * 1e6 }')
        read -r "figure[$i,wall_min]" "figure[$i,wall_max]" < <(awk 'NR == 1 || $2 < low { low = $2 }
            $3 > high { high = $3 } END { printf "%.0f %.0f\n", low * 1e6, high * 1e6 }' "$scratch/rounds")
    done
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | sed -n 1p)
echo "Measured on: ${cpu:-unknown CPU}, $(nproc) cores, Linux $(uname -r)"
echo "             $(getconf GNU_LIBC_VERSION 2>/dev/null || echo 'libc unknown'), compiler $compiler"
if command -v readelf >/dev/null 2>&1; then
    for i in "${!paths[@]}"; do
        needed=$(readelf -d "${paths[$i]}" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | paste -sd ' ')
        echo "${labels[$i]}: needs ${needed:-nothing (fully static)}"
    done
fi

# table TITLE KEY [SPREAD]: one row per program with its figure under KEY and its ratio to the
# floor's; SPREAD adds the minimum and maximum over the runs.
table() {
    echo
    echo "$1"
    for i in "${!paths[@]}"; do
        local spread=
        [[ -n ${3:-} ]] && spread="  (${figure[$i,${2}_min]}-${figure[$i,${2}_max]})"
        if ((i == 0)); then
            printf '  %-26s %12s %6s%s\n' "${labels[$i]}" "${figure[$i,$2]}" "" "$spread"
        else
            printf '  %-26s %12s %6s%s\n' "${labels[$i]}" "${figure[$i,$2]}" \
                "$(ratio "${figure[$i,$2]}" "${figure[0,$2]}")" "$spread"
        fi
    done
}

if $have_valgrind; then
    table "instructions, callgrind (valgrind $(valgrind --version | sed 's/^valgrind-//')), empty environment" empty
    table "instructions, callgrind, this environment ($(env | grep -c '=' || true) variables)" here
else
    echo
    echo "instructions: not counted, valgrind is not installed $(install_hint valgrind)"
fi
if $have_perf; then
    table "instructions, perf instructions:u (hardware counter), empty environment, mean of 21 runs" perf
else
    echo
    echo "instructions, hardware counter: $no_perf"
fi
table "resident memory at exit, KiB, exact (smaps_rollup), median of $runs runs (min-max)" exact spread
table "peak resident memory, KiB, kernel's ru_maxrss (approximate), median of $runs runs (min-max)" peak spread
if $have_hyperfine; then
    table "wall time, microseconds, hyperfine $(hyperfine --version | sed 's/^hyperfine //'), median of $rounds interleaved rounds of $per_round runs (min-max)" wall spread
else
    echo
    echo "wall time: not measured, hyperfine is not installed $(install_hint hyperfine)"
fi
table "size, bytes" size
table "size stripped (strip --strip-all), bytes" stripped
echo
peak_min=$(for i in "${!paths[@]}"; do echo "${figure[$i,peak_min]}"; done | sort -n | sed -n 1p)
if ((before_exec >= peak_min)); then
    echo "bench: the runner held $before_exec KiB before exec, as much as a measured peak," \
        "so the ru_maxrss figures are not the programs' own" >&2
    exit 2
fi
echo "The forked runner held at most $before_exec KiB before exec, below every ru_maxrss figure above,"
echo "so none of them is the runner's."
