#!/usr/bin/env bash
# Builds a contact sheet of the item pictures and icons for review: every
# picture at twice its size with its index, id and "Graphic:" list name, then
# the six icons at each of their sizes (also twice their size, the largest
# shrunk to fit).
#   contact-sheet.sh LIST OUT.png
# LIST is the contact-sheet.txt that kvegfx-gen writes: file, tab, label.
set -euo pipefail
list=$1
out=$2
args=()
while IFS=$'\t' read -r file label; do
  args+=(-label "$label" "$file")
done < "$list"
tmp="$out.tmp.png"
montage -background '#202020' -fill '#e0e0e0' -font DejaVu-Sans -pointsize 10 \
  "${args[@]}" -filter point -resize 200% \
  -tile 12x -geometry '180x190>+3+3' "$tmp"
mv "$tmp" "$out"
