#!/usr/bin/env bash
# skipped.sh REASON: a test that cannot apply to this build; says why and skips (status 77).
echo "$1"
exit 77
