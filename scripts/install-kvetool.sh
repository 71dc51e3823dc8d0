#!/usr/bin/env bash
# Installs or removes kvetool, its manual page and its bash completion.
#
#   install-kvetool.sh install   NATIVE_BUILD PREFIX
#   install-kvetool.sh uninstall NATIVE_BUILD PREFIX
#
# uninstall removes exactly the three files install puts there, and nothing
# else (the folders stay: other programs use them too).
set -euo pipefail
action=$1
build=$2
prefix=$3
files=(
  "cli/kvetool:bin/kvetool:755"
  "cli/kvetool.1:share/man/man1/kvetool.1:644"
  "cli/kvetool.bash:share/bash-completion/completions/kvetool:644"
)
for entry in "${files[@]}"; do
  IFS=: read -r from to mode <<<"$entry"
  case $action in
    install)
      [ -f "$build/$from" ] || { echo "install-kvetool: $build/$from is missing: run make native first" >&2; exit 1; }
      install -D -m "$mode" "$build/$from" "$prefix/$to"
      echo "installed $prefix/$to"
      ;;
    uninstall)
      if [ -e "$prefix/$to" ]; then
        rm -f "$prefix/$to"
        echo "removed $prefix/$to"
      fi
      ;;
    *) echo "install-kvetool: say install or uninstall" >&2; exit 1 ;;
  esac
done
