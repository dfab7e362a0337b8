#!/usr/bin/env bash
# tarball.sh OUTPUT FOLDER EPOCH: packs FOLDER, whose last part becomes the archive's one top
# folder, into the gzip-compressed tar OUTPUT, the same bytes whoever builds it and wherever:
# entries sorted by name, owned by root (0:0), dated EPOCH, their modes without the builder's umask
# (0755 for folders and programs, 0644 for the rest), and no name or time in the gzip header.
# CPack's archive generators record the builder's user and the file system's order, and a checkout
# has the builder's umask in its modes; GNU tar's own options set each of them.
set -euo pipefail
output=$1
folder=$2
epoch=$3
LC_ALL=C tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$epoch" --mode=u+rw,go=u-w --no-acls --no-xattrs --no-selinux \
    --directory="$(dirname "$folder")" "$(basename "$folder")" | gzip -9n >"$output.part"
mv "$output.part" "$output"
