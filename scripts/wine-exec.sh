#!/usr/bin/env bash
# Runs a Windows program under Wine in the test prefix of the build tree.
# Used as the emulator of the Windows build tree, so ctest runs its tests here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${KVE_WINEPREFIX:?KVE_WINEPREFIX must name the test prefix}"
export WINEPREFIX="$KVE_WINEPREFIX" WINEDEBUG=-all
"$here/wine-prefix.sh" "$WINEPREFIX"
exec "$(command -v wine64 || echo /usr/lib/wine/wine64)" "$@"
