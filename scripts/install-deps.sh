#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing kve need.
# Silent and quick when everything is already present; runs as root with no
# terminal (CI) or through sudo for a normal user.
set -euo pipefail

# With arguments, installs those packages instead. clang and its sanitizer
# and libFuzzer runtimes build the fuzzers, which make test builds and runs
# briefly; man-db renders kvetool's manual page in its test.
packages=(
  cmake make g++ libgtest-dev googletest
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xauth x11-apps x11-utils imagemagick fonts-dejavu-core
  nlohmann-json3-dev libpng-dev zip
  clang libclang-rt-dev man-db
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
