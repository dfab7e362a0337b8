#!/usr/bin/env bash
# normalise-ar.sh ARCHIVE...: gives every member of each ar ARCHIVE (a Debian package) mode 0644.
# CPack writes each member's mode as the builder's umask left it; its time already comes from
# SOURCE_DATE_EPOCH. Each member's 60-byte header holds its mode at offset 40 (8 bytes, octal) and
# its size at 48 (10 bytes, decimal); the members follow the 8-byte magic, each padded to an even
# length. (The magic ends in a newline, which the shell drops from head's output.)
set -euo pipefail
for archive in "$@"; do
    [[ $(head -c 8 "$archive") == '!<arch>' ]] || { echo "normalise-ar: $archive is not an ar archive" >&2; exit 1; }
    length=$(stat -c %s "$archive")
    offset=8
    while ((offset < length)); do
        printf '%-8s' 100644 | dd of="$archive" bs=1 seek=$((offset + 40)) conv=notrunc status=none
        size=$(dd if="$archive" bs=1 skip=$((offset + 48)) count=10 status=none | tr -d ' ')
        [[ $size =~ ^[0-9]+$ ]] || { echo "normalise-ar: $archive: a member's header is damaged" >&2; exit 1; }
        offset=$((offset + 60 + size + size % 2))
    done
done
