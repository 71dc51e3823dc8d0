#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix of the build tree.
# Used as the emulator of the Windows build tree, so ctest runs its tests here.
#
# The program's output goes through a file: Wine's background services, which
# the first program of a session starts, inherit the program's standard
# output and would otherwise keep ctest's pipe open long after the test ended.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${KVE_WINEPREFIX:?KVE_WINEPREFIX must name the test prefix}"
export WINEPREFIX="$KVE_WINEPREFIX" WINEDEBUG=-all
"$here/wine-prefix.sh" "$WINEPREFIX"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
out=$(mktemp)
"$wine" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
rm -f "$out"
exit $rc
