#!/usr/bin/env bash
# Installs or removes kvetool, its manual page and its bash completion.
#
#   install-kvetool.sh install   NATIVE_BUILD PREFIX
#   install-kvetool.sh uninstall NATIVE_BUILD PREFIX
#
# install puts the three files under PREFIX and writes a record of what it
# put there, share/kvetool/install-manifest: the files, and the folders that
# did not exist before it made them (PREFIX itself and the folders above it
# among them, as "." and ".."). uninstall removes exactly those files and the
# record, then each folder that the record says install made, the deepest
# first, if it is empty now: a folder that was there before, or that holds
# something else now, stays. Only the names below and PREFIX's own folders
# are ever touched, whatever the record holds.
set -euo pipefail
action=${1:-}
build=${2:-}
prefix=${3:-}
if [ -z "$action" ] || [ -z "$build" ] || [ -z "$prefix" ]; then
  echo "install-kvetool: usage: install-kvetool.sh install|uninstall NATIVE_BUILD PREFIX" >&2
  exit 1
fi
[ "$prefix" = / ] || prefix=${prefix%/}
files=(
  "cli/kvetool:bin/kvetool:755"
  "cli/kvetool.1:share/man/man1/kvetool.1:644"
  "cli/kvetool.bash:share/bash-completion/completions/kvetool:644"
)
# The folders under PREFIX that install may make, each after its parent.
folders=(bin share share/man share/man/man1 share/bash-completion share/bash-completion/completions share/kvetool)
manifest=share/kvetool/install-manifest

# The path of a folder of the record: "." is PREFIX, ".." its parent, and so on.
path_of() {
  case $1 in
    .) echo "$prefix" ;;
    ..*)
      local path=$prefix rest=$1
      while [ -n "$rest" ]; do
        path=$(dirname "$path")
        rest=${rest#..}
        rest=${rest#/}
      done
      echo "$path"
      ;;
    *) echo "$prefix/$1" ;;
  esac
}

# The folders that the record under PREFIX says install made, one a line.
recorded_folders() {
  if [ -f "$prefix/$manifest" ]; then
    sed -n 's/^folder //p' "$prefix/$manifest"
  fi
}

is_recorded() {
  local folder=$1 line
  while IFS= read -r line; do
    [ "$line" = "$folder" ] && return 0
  done <<<"$made"
  return 1
}

case $action in
  install)
    for entry in "${files[@]}"; do
      IFS=: read -r from to mode <<<"$entry"
      [ -f "$build/$from" ] || { echo "install-kvetool: $build/$from is missing: run make native first" >&2; exit 1; }
    done
    # PREFIX and the folders above it that are missing, the highest first.
    above=(.)
    up=.
    while [ ! -d "$(path_of "$up")" ] && [ "$(path_of "$up")" != / ]; do
      up=$([ "$up" = . ] && echo .. || echo "$up/..")
      above=("$up" "${above[@]}")
    done
    # What an earlier install made stays recorded as made by install.
    made=$(recorded_folders)
    for folder in "${above[@]}" "${folders[@]}"; do
      path=$(path_of "$folder")
      if [ ! -d "$path" ]; then
        mkdir "$path"
        made+=$'\n'$folder
      fi
    done
    for entry in "${files[@]}"; do
      IFS=: read -r from to mode <<<"$entry"
      install -m "$mode" "$build/$from" "$prefix/$to"
      echo "installed $prefix/$to"
    done
    {
      echo "# What make install of kvetool put under this prefix; make uninstall"
      echo "# removes the files, then the folders that install made, when empty."
      for entry in "${files[@]}"; do
        IFS=: read -r from to mode <<<"$entry"
        echo "file $to"
      done
      while IFS= read -r folder; do
        case $folder in .|..|../*) echo "folder $folder" ;; esac
      done <<<"$made"
      for folder in "${folders[@]}"; do
        if is_recorded "$folder"; then echo "folder $folder"; fi
      done
    } >"$prefix/$manifest"
    chmod 644 "$prefix/$manifest"
    echo "installed $prefix/$manifest"
    ;;
  uninstall)
    made=$(recorded_folders)
    [ -f "$prefix/$manifest" ] ||
      echo "install-kvetool: no $prefix/$manifest: removing the files only; the folders stay"
    for entry in "${files[@]}" "-:$manifest:-"; do
      IFS=: read -r from to mode <<<"$entry"
      if [ -f "$prefix/$to" ] || [ -L "$prefix/$to" ]; then
        rm -f "$prefix/$to"
        echo "removed $prefix/$to"
      fi
    done
    # The deepest first, so that a folder is empty once what install put in
    # it is gone: those under PREFIX, PREFIX, then the ones above it.
    order=()
    for ((i = ${#folders[@]} - 1; i >= 0; i--)); do order+=("${folders[i]}"); done
    order+=(.)
    up=..
    while is_recorded "$up"; do
      order+=("$up")
      up=$up/..
    done
    for folder in "${order[@]}"; do
      is_recorded "$folder" || continue
      path=$(path_of "$folder")
      [ -d "$path" ] && [ ! -L "$path" ] || continue
      if [ -z "$(ls -A "$path")" ]; then
        rmdir "$path"
        echo "removed $path/"
      else
        echo "kept $path/: something else is in it"
      fi
    done
    ;;
  *) echo "install-kvetool: say install or uninstall" >&2; exit 1 ;;
esac
