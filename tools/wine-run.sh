#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, quietly and without the .NET and HTML
# installers a new prefix would otherwise offer: wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# The first start makes the prefix; starts side by side wait for it rather than each making one.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
