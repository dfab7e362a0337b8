#!/usr/bin/env bash
# The README's table of architectures agrees with the presets, the one list of the cross
# architectures (cmake/cross-presets.cmake reads it): a row for each Debian architecture that a
# preset cross-builds for, and each preset that a row names builds for that row's architecture.
#
#   check_architectures.sh README CROSS_PRESETS_SCRIPT
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
readme=$1
require cmake cmake
cmake -P "$2" >"$scratch/presets"
# "ARCHITECTURE PRESET" for each row of the table that names a preset.
awk '/^## / { inside = ($0 == "## Architectures") } inside && /^\| / && /preset `/ {
        split($0, cell, "|"); split(cell[2], words, " ")
        match(cell[3], /preset `[^`]*`/); print words[1], substr(cell[3], RSTART + 8, RLENGTH - 9) }' \
    "$readme" | sort >"$scratch/rows"

awk '{ print $1 }' "$scratch/rows" | sort -u >"$scratch/row-architectures"
awk '{ print $2 }' "$scratch/presets" | sort -u >"$scratch/preset-architectures"
every_architecture_has_a_row() {
    same_text "the README's architectures differ from the presets'" \
        "$scratch/preset-architectures" "$scratch/row-architectures"
}
rows_name_their_presets() {
    local architecture preset wrong=0
    while read -r architecture preset; do
        grep -qx "$preset $architecture" "$scratch/presets" ||
            { echo "the README names preset $preset for $architecture, which it does not build for"; wrong=1; }
    done <"$scratch/rows"
    return "$wrong"
}
check "the README has a row for each architecture of the cross presets, and no other" \
    every_architecture_has_a_row
check "each preset that the README's table names builds for its row's architecture" rows_name_their_presets
finish "the README's architectures"
