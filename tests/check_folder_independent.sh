#!/usr/bin/env bash
# The program's bytes do not depend on the folders it is built in, debug information included:
# the sources are copied to another folder, built there in a build folder of another name with the
# CMAKE_ARGs that configured PROGRAM's build, and the program made there must be PROGRAM's bytes.
# The check's own test: main.cpp compiled with debug information and no mapping of its folder, in
# each of the two source folders, gives two different objects, so a comparison of this kind sees a
# recorded folder.
#
#   check_folder_independent.sh SOURCE_DIR PROGRAM CXX_COMPILER CMAKE_ARG...
# shellcheck source=tests/common.sh
source "$(dirname "$0")/common.sh"
source_dir=$1
program=$2
compiler=$3
cmake_args=("${@:4}")
require cmake cmake

name=$(program_name)
elsewhere="$scratch/another place/$name sources"
mkdir -p "$elsewhere"
# The sources alone: nothing of git's, and no build folder: build/, where the presets build, and
# any other that a configure made in the source folder (dh's obj-TRIPLET).
excluded=(--exclude=./.git --exclude=./build)
for folder in "$source_dir"/*/; do
    [[ ! -f $folder/CMakeCache.txt ]] || excluded+=("--exclude=./$(basename "$folder")")
done
tar -C "$source_dir" "${excluded[@]}" -cf - . | tar -C "$elsewhere" -xf -
built=$elsewhere/other-build
if ! cmake -S "$elsewhere" -B "$built" "${cmake_args[@]}" >"$scratch/configure.log" 2>&1 ||
    ! cmake --build "$built" --target "$name" >"$scratch/build.log" 2>&1; then
    cat "$scratch/configure.log" "$scratch/build.log"
    echo "FAILED: the program could not be built in another folder"
    exit 1
fi
build_id() { readelf --notes "$1" 2>/dev/null | sed -n 's/.*Build ID: //p'; }
same_bytes() {
    cmp -s "$program" "$built/$name" && return
    echo "the program built in $built differs (Build ID $(build_id "$built/$name"), here $(build_id "$program"))"
    return 1
}
check "the program built in other folders is the same bytes" same_bytes

# The check's own test.
unmapped() {
    (cd "$1" && "$compiler" -g -DPROGRAM_NAME="\"$name\"" -c main.cpp -o "$scratch/${2}.o") && [[ -s $scratch/$2.o ]]
}
records_folder() {
    unmapped "$source_dir" here && unmapped "$elsewhere" elsewhere &&
        ! cmp -s "$scratch/here.o" "$scratch/elsewhere.o"
}
check "without the mapping, objects built in two folders differ" records_folder

finish "the folder-independence check"
