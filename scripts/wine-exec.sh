#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix of the build tree.
# Used as the emulator of the Windows build tree, so ctest runs its tests here.
#
# The program's output goes through a file: Wine's background services, which
# the first program of a session starts, inherit the program's standard
# output and would otherwise keep ctest's pipe open long after the test ended.
#
# A program that runs longer than KVE_EXEC_TIMEOUT seconds (default 200) is
# ended; its output so far is shown, and the last test it started is named.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${KVE_WINEPREFIX:?KVE_WINEPREFIX must name the test prefix}"
"$here/wine-prefix.sh" "$KVE_WINEPREFIX" || exit 1
. "$here/wine-env.sh" "$KVE_WINEPREFIX"
limit=${KVE_EXEC_TIMEOUT:-200}
out=$(mktemp)
timeout -k 5 "$limit" "$kve_wine" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
# A crash ends the program through Wine's debugger, whose exit code is not
# always the crash's: the output says it.
if [ $rc -eq 0 ] && grep -aqE '^(CRASH: |wine: Unhandled )' "$out"; then
  echo "wine-exec: CRASH: $(basename "$1") crashed (see the backtrace above)"
  rc=134
fi
if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
  last=$(grep -a '^\[ RUN      \]' "$out" | tail -n1 | sed 's/^\[ RUN      \] //')
  echo "wine-exec: HANG: $(basename "$1") did not end within $limit s${last:+; last test started: $last}"
fi
rm -f "$out"
exit $rc
