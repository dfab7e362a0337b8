#!/usr/bin/env bash
# source-archive.sh SOURCE_DIR OUTPUT TOP EPOCH: the release's source archive, OUTPUT: the files
# that git tracks at SOURCE_DIR's commit, under the one top folder TOP, packed by tarball.sh.
# Without git's record (a tree unpacked from this archive) there is no list of the tracked files:
# it says so and makes nothing, with status 0.
set -euo pipefail
source_dir=$1
output=$2
top=$3
epoch=$4
if ! git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
    echo "source-archive: $source_dir is not a git checkout, so ${output##*/} is not made"
    exit 0
fi
if [[ -n $(git -C "$source_dir" status --porcelain --untracked-files=no) ]]; then
    echo "source-archive: ${output##*/} holds the last commit; the changes since are not in it"
fi
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/$top"
git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$staging/$top"
bash "$(dirname "$0")/tarball.sh" "$output" "$staging/$top" "$epoch"
