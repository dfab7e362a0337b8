#!/usr/bin/env bash
# The release's source archive: the source that the release is built from, never another.
#
#   source-archive.sh --name SOURCE_DIR VERSION     prints the archive's file name
#   source-archive.sh SOURCE_DIR OUTPUT_DIR VERSION EPOCH
#                                                   writes it into OUTPUT_DIR, packed by tarball.sh
#
# From a git checkout whose tracked files are as its commit has them (files that git does not
# track are left out, as they are from the release), it is number-swap-VERSION.tar.gz: the files
# that git tracks at that commit. From a checkout with changes that are not committed, or from a
# tree without git's record (one unpacked from an archive, or where git is not installed), it is
# number-swap-VERSION-local.tar.gz, named so that nobody takes it for the commit's: the tree's
# own files as they are, those that git tracks, or, without git, all but the build folders.
set -euo pipefail
export LC_ALL=C

# recorded SOURCE_DIR: whether SOURCE_DIR is the top of a git checkout with a commit (not a tree
# unpacked inside another checkout).
recorded() {
    local top
    top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) &&
        [[ $top == "$(cd "$1" && pwd -P)" ]] && git -C "$1" rev-parse --verify --quiet HEAD >/dev/null
}
# committed SOURCE_DIR: whether SOURCE_DIR is a git checkout whose tracked files are its commit's.
# File modes are not compared, since a copy of a tree need not keep them.
committed() { recorded "$1" && git -C "$1" -c core.fileMode=false diff --quiet HEAD -- 2>/dev/null; }
# archive_name SOURCE_DIR VERSION
archive_name() {
    if committed "$1"; then
        echo "number-swap-$2.tar.gz"
    else
        echo "number-swap-$2-local.tar.gz"
    fi
}

if [[ ${1:-} == --name ]]; then
    archive_name "$2" "$3"
    exit
fi
source_dir=$1
output_dir=$2
version=$3
epoch=$4
name=$(archive_name "$source_dir" "$version")
top=${name%.tar.gz}
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/$top"
if committed "$source_dir"; then
    git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$staging/$top"
elif recorded "$source_dir"; then
    echo "source-archive: $source_dir has changes that are not committed, so the release's source is $name, the tree as it is"
    # The tracked files that are there, as they are there.
    (cd "$source_dir" && git ls-files -z | while IFS= read -r -d '' file; do
        if [[ -e $file ]]; then printf '%s\0' "$file"; fi
    done) | tar -C "$source_dir" --null --files-from=- -cf - | tar -x -C "$staging/$top"
else
    echo "source-archive: $source_dir has no git record, so the release's source is $name, the tree as it is"
    tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . |
        tar -x -C "$staging/$top"
fi
bash "$(dirname "$0")/tarball.sh" "$output_dir/$name" "$staging/$top" "$epoch"
