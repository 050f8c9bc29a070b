#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, quietly and without the .NET and HTML
# installers a new prefix would otherwise offer: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# The first start makes the prefix; starts side by side wait for it rather than each making one.
set -euo pipefail
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads the arguments and file names it is given in the locale's encoding: UTF-8, as Windows
# itself hands them to the program in UTF-16 whatever was typed.
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
    ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
