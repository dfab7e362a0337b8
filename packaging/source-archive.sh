#!/usr/bin/env bash
# The release's source archive: the source that the release is built from, never another.
#
#   source-archive.sh --name SOURCE_DIR RELEASE     prints the archive's file name
#   source-archive.sh SOURCE_DIR OUTPUT_DIR RELEASE EPOCH
#                                                   writes it into OUTPUT_DIR, packed by tarball.sh
#
# RELEASE is NAME-VERSION. From a git checkout where `git status --porcelain` prints nothing, it
# is RELEASE.tar.gz: the files that git tracks at that commit. Otherwise it is RELEASE-local.tar.gz,
# named so that nobody takes it for the commit's: the tree's own files as they are, those that git
# tracks and each untracked one that git does not ignore; or, from a tree without git's record (one
# unpacked from an archive, or where git is not installed), every file that the tree's .gitignore
# does not exclude. A build folder (one holding
# a CMakeCache.txt) is left out of both, and the files taken that no commit holds are named.
set -euo pipefail
export LC_ALL=C

# recorded SOURCE_DIR: whether SOURCE_DIR is the top of a git checkout with a commit (not a tree
# unpacked inside another checkout).
recorded() {
    local top
    top=$(git -C "$1" rev-parse --show-toplevel 2>/dev/null) &&
        [[ $top == "$(cd "$1" && pwd -P)" ]] && git -C "$1" rev-parse --verify --quiet HEAD >/dev/null
}
# committed SOURCE_DIR: whether SOURCE_DIR is a git checkout in which git sees nothing changed and
# nothing untracked. File modes are not compared, since a copy of a tree need not keep them.
committed() {
    local changes
    recorded "$1" && changes=$(git -C "$1" -c core.fileMode=false status --porcelain) && [[ -z $changes ]]
}
# archive_name SOURCE_DIR RELEASE
archive_name() {
    if committed "$1"; then
        echo "$2.tar.gz"
    else
        echo "$2-local.tar.gz"
    fi
}

if [[ ${1:-} == --name ]]; then
    archive_name "$2" "$3"
    exit
fi
source_dir=$1
output_dir=$2
release=$3
epoch=$4
name=$(archive_name "$source_dir" "$release")
top=${name%.tar.gz}
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir "$staging/$top"
if committed "$source_dir"; then
    git -C "$source_dir" archive --format=tar HEAD | tar -x -C "$staging/$top"
else
    # The build folders inside the tree.
    build_folders=()
    while IFS= read -r -d '' cache; do
        build_folders+=("$(dirname "$cache")/")
    done < <(cd "$source_dir" && find . -name .git -prune -o -name CMakeCache.txt -type f -printf '%P\0')
    from_git=false
    recorded "$source_dir" && from_git=true
    if $from_git; then
        echo "source-archive: $source_dir has changes that are not committed, so the release's source is $name, the tree as it is"
        # The tracked files that are there, and the untracked ones that git does not ignore.
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard >"$staging/files"
        git -C "$source_dir" ls-files -z --others --exclude-standard >"$staging/own"
    else
        if [[ -e $source_dir/.git ]] && ! command -v git >/dev/null; then
            echo "source-archive: git is not installed, so $source_dir's git record cannot be read, and the release's source is $name, the tree as it is"
        else
            echo "source-archive: $source_dir has no git record, so the release's source is $name, the tree as it is"
        fi
        if command -v git >/dev/null; then
            # git reads the tree's .gitignore files as a checkout's, through a record of its own.
            git init --quiet --bare "$staging/record"
            git --git-dir="$staging/record" --work-tree="$source_dir" ls-files -z --others --exclude-standard \
                >"$staging/files"
        else
            # tar reads .gitignore's plain patterns, and a folder's with its slash taken off.
            sed -n 's|^\([^#!].*\)/$|--exclude=\1|p' "$source_dir/.gitignore" 2>/dev/null >"$staging/patterns" || true
            mapfile -t patterns <"$staging/patterns"
            (cd "$source_dir" && tar --exclude=./.git --exclude-vcs-ignores "${patterns[@]}" -cf - . |
                tar -t | grep -v '/$' | sed 's|^\./||' | tr '\n' '\0') >"$staging/files"
        fi
    fi
    # The files that are there, outside any build folder, packed as they are.
    kept() {
        local file folder
        while IFS= read -r -d '' file; do
            [[ -e $source_dir/$file ]] || continue
            for folder in "${build_folders[@]}"; do
                [[ $file != "$folder"* ]] || continue 2
            done
            printf '%s\0' "$file"
        done
    }
    kept <"$staging/files" | tar -C "$source_dir" --null --no-recursion --files-from=- -cf - |
        tar -x -C "$staging/$top"
    if $from_git; then
        taken=$(kept <"$staging/own" | tr '\0' ' ')
        [[ -z $taken ]] || echo "source-archive: $name takes files that no commit holds: ${taken% }"
    else
        echo "source-archive: $name takes $(kept <"$staging/files" | tr -cd '\0' | wc -c) files, which no commit is known to hold"
    fi
fi
bash "$(dirname "$0")/tarball.sh" "$output_dir/$name" "$staging/$top" "$epoch"
