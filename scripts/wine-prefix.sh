#!/usr/bin/env bash
# Creates the Wine prefix of the tests given as $1 once; later calls return at
# once. Never used on the user's own prefix.
set -euo pipefail
prefix=$1
[ -f "$prefix/.kve-ready" ] && exit 0
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No .NET or HTML engine: the tests need neither, and Wine would otherwise
# offer to download them, in a window that waits for an answer.
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 </dev/null || true
# The tests run on a virtual display without a window manager, where Wine
# waits two seconds for every window it hides unless it manages the windows
# itself.
"$(command -v wine64 || echo /usr/lib/wine/wine64)" reg add 'HKCU\Software\Wine\X11 Driver' \
  /v Managed /d N /f >/dev/null 2>&1 </dev/null
wineserver -w
touch "$prefix/.kve-ready"
