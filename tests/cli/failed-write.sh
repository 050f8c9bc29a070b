#!/bin/sh
# Runs keldra-cli with its standard output on a full device or closed, as `full` or `closed` says,
# and checks that it fails with status 1 and exactly one line on standard error.
set -u
cli=$1
output=$2
shift 2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
case $output in
full) "$cli" "$@" >/dev/full 2>"$err" ;;
closed) "$cli" "$@" >&- 2>"$err" ;;
*) echo "unknown output '$output'" >&2; exit 2 ;;
esac
status=$?
lines=$(wc -l <"$err")
if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "^keldra-cli: can't write the output" "$err"; then
    echo "status $status, $lines line(s) on stderr:" >&2
    cat "$err" >&2
    exit 1
fi
