#!/usr/bin/env bash
# Starts the editor under Wine in the user's own Wine prefix.
#   scripts/run.sh <Windows build dir> [file]
# With a display the editor simply runs. Without one it runs on a virtual
# display: the script waits for the window, saves a screenshot, closes the
# editor and says where the picture is.
set -euo pipefail

build=${1:?usage: run.sh <build/win dir> [file]}
file=${2:-}
exe="$build/app/kve.exe"
[ -f "$exe" ] || { echo "run: $exe is missing; run 'make win' first" >&2; exit 1; }

# The user's own prefix: WINEPREFIX if set, otherwise Wine's default.
unset KVE_WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
wine=$(command -v wine64 || command -v wine)

# The file as a Windows path. Asked only once a display is there: the first
# Wine program of a session starts Wine's desktop, which needs one.
windows_args() {
  if [ -n "$file" ]; then
    winepath -w "$file" 2>/dev/null | tail -n1 || echo "$file"
  fi
}

if [ -n "${DISPLAY:-}" ]; then
  if [ -n "$file" ]; then exec "$wine" "$exe" "$(windows_args)"; fi
  exec "$wine" "$exe"
fi

shot_dir="$build/screenshots"
mkdir -p "$shot_dir"
shot="$shot_dir/kve-$(date +%Y%m%d-%H%M%S).png"

# A free display number for the virtual screen.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
wine_pid=""
cleanup() {
  [ -n "$wine_pid" ] && kill "$wine_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

log="${shot%.png}.log"
if [ -n "$file" ]; then
  "$wine" "$exe" "$(windows_args)" >"$log" 2>&1 &
else
  "$wine" "$exe" >"$log" 2>&1 &
fi
wine_pid=$!

# Wait for the editor's window (a first start of a fresh prefix takes a while).
title="Orv's Quorvale Item Editor"
wid=""
for _ in $(seq 240); do
  wid=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title" | head -n1 | awk '{print $1}') || true
  [ -n "$wid" ] && break
  sleep 0.5
done
if [ -z "$wid" ]; then
  echo "run: the editor's window did not appear (Wine's output: $log)" >&2
  exit 1
fi
sleep 1.5  # let it finish painting

import -window root "$shot"
# Keep a second picture cut to the form itself.
import -window "$wid" "${shot%.png}-form.png" 2>/dev/null || true

kill "$wine_pid" 2>/dev/null || true
wait "$wine_pid" 2>/dev/null || true
wine_pid=""
rm -f "$log"
echo "run: screenshot saved to $shot"
