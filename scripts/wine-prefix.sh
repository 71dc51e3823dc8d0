#!/usr/bin/env bash
# Creates the Wine prefix given as $1 once; later calls return at once.
set -euo pipefail
prefix=$1
[ -f "$prefix/.kve-ready" ] && exit 0
mkdir -p "$prefix"
WINEPREFIX="$prefix" WINEDEBUG=-all wineboot -i >/dev/null 2>&1 || true
WINEPREFIX="$prefix" wineserver -w
touch "$prefix/.kve-ready"
