#!/usr/bin/env bash
# Creates the Wine prefix given as $1 for tests and benchmarks, and makes it
# again whenever this script or wine-env.sh has changed since it was made.
# Later calls return at once. Never used on the user's own prefix.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "${1:?usage: wine-prefix.sh <prefix>}")
stamp=$(cat "$here/wine-prefix.sh" "$here/wine-env.sh" | sha1sum | cut -c1-16)
[ "$(cat "$prefix/.kve-ready" 2>/dev/null)" = "$stamp" ] && exit 0

# Only a folder this script made (or an empty one) is ever removed.
if [ -e "$prefix" ] && [ -n "$(ls -A "$prefix" 2>/dev/null)" ] && [ ! -f "$prefix/.kve-ready" ]; then
  echo "wine-prefix: $prefix exists and was not made by kve; not touching it" >&2
  exit 1
fi
WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix/fontconfig/fonts" "$prefix/fontconfig/cache"

# The fonts the prefix's programs may take from the host: the core DejaVu
# set, which every machine that runs these scripts has (install-deps.sh).
for f in DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif DejaVuSerif-Bold; do
  ln -s "/usr/share/fonts/truetype/dejavu/$f.ttf" "$prefix/fontconfig/fonts/$f.ttf"
done
cat >"$prefix/fontconfig/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$prefix/fontconfig/fonts</dir>
  <cachedir>$prefix/fontconfig/cache</cachedir>
</fontconfig>
CONF

. "$here/wine-env.sh" "$prefix"
# No .NET or HTML engine: the tests need neither, and Wine would otherwise
# offer to download them, in a window that waits for an answer.
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 </dev/null || true
reg() { "$kve_wine" reg add "$@" /f >/dev/null 2>&1 </dev/null; }
# The tests run on a virtual display without a window manager, where Wine
# waits two seconds for every window it hides unless it manages the windows
# itself.
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
# A program that crashes gets its backtrace printed and ends at once: no
# crash dialog that waits for someone to close it.
reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
# Dialog units and fonts measured at 96 dots per inch, whatever the display.
reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96
wineserver -w
echo "$stamp" >"$prefix/.kve-ready"
