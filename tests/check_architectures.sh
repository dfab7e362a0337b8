#!/usr/bin/env bash
# The README's table of architectures agrees with the presets, as CI reads them
# (.ci/presets.jq): a row for each Debian architecture that a preset
# cross-builds for, and each preset that a row names (its cross build's, its static release's)
# builds for that row's architecture, and links static in the static release's column alone; one
# that builds for the machine's own, for this machine's (dpkg's) row alone; and the Debian release
# that the table says builds a preset is the one that the presets say.
#
#   check_architectures.sh README PRESETS
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
readme=$1
require jq jq
require dpkg dpkg
# readme_architecture_rows README: "ARCHITECTURE PRESET RELEASE LINK" for each preset that a row of
# the README's table of architectures names, in any cell; RELEASE the code name that follows it
# ("preset `NAME` on Debian 13 (trixie)"), else "-"; LINK static in the last column (the static
# release's), else shared.
readme_architecture_rows() {
    awk '/^## / { inside = ($0 == "## Architectures") } inside && /^\| / && /preset `/ {
        cells = split($0, cell, "|"); split(cell[2], words, " ")
        for (column = 3; column < cells; column++) { row = cell[column]
            link = (column == cells - 1) ? "static" : "shared"
            while (match(row, /preset `[^`]*`( on Debian [0-9a-z]+ \([a-z]+\))?/)) {
                named = substr(row, RSTART, RLENGTH); row = substr(row, RSTART + RLENGTH)
                release = "-"; if (match(named, /\([a-z]+\)$/)) release = substr(named, RSTART + 1, RLENGTH - 2)
                match(named, /`[^`]*`/); print words[1], substr(named, RSTART + 1, RLENGTH - 2), release, link } } }' "$1"
}
jq -r -f "$(dirname "$0")/../.ci/presets.jq" "$2" >"$scratch/presets"
machine=$(dpkg --print-architecture)
readme_architecture_rows "$readme" | sort >"$scratch/rows"
awk '{ print $1 }' "$scratch/rows" | sort -u | grep -vx "$machine" >"$scratch/row-architectures" || true
awk '$2 != "-" { print $2 }' "$scratch/presets" | sort -u >"$scratch/preset-architectures"
every_architecture_has_a_row() {
    same_text "the README's architectures differ from the presets'" \
        "$scratch/preset-architectures" "$scratch/row-architectures"
}
# A preset of no architecture of its own builds for the machine's, which a row of another
# architecture cannot name.
rows_name_their_presets() {
    local architecture preset release link wrong=0
    while read -r architecture preset release link; do
        awk -v preset="$preset" -v link="$link" '$1 == preset && $4 != link { found = 1 } END { exit !found }' \
            "$scratch/presets" && { echo "the README names preset $preset as $link, but it is not"; wrong=1; }
        if awk -v preset="$preset" '$1 == preset && $2 == "-" { found = 1 } END { exit !found }' "$scratch/presets"; then
            [[ $architecture == "$machine" ]] ||
                { echo "the README names preset $preset for $architecture, but it builds for this machine's, $machine"; wrong=1; }
        elif ! awk -v preset="$preset" -v architecture="$architecture" \
            '$1 == preset && $2 == architecture { found = 1 } END { exit !found }' "$scratch/presets"; then
            echo "the README names preset $preset for $architecture, which it does not build for"
            wrong=1
        fi
    done <"$scratch/rows"
    return "$wrong"
}
# Each preset that the table says a release builds is built on that release, by the presets.
rows_name_their_releases() {
    local architecture preset release link built_on wrong=0
    while read -r architecture preset release link; do
        [[ $release != - ]] || continue
        built_on=$(awk -v preset="$preset" '$1 == preset { print $3 }' "$scratch/presets")
        [[ $built_on == "$release" ]] ||
            { echo "the README says $release builds preset $preset, but the presets say ${built_on:-none}"; wrong=1; }
    done <"$scratch/rows"
    return "$wrong"
}
check "the README has a row for each architecture of the cross presets, and no other" \
    every_architecture_has_a_row
check "each preset that the README's table names builds for its row's architecture, linked as its column says" \
    rows_name_their_presets
check "each release that the README's table names builds its preset" rows_name_their_releases
finish "the README's architectures"
