#!/usr/bin/env bash
# Installs what `make fuzz` needs besides the normal build: clang and its
# sanitizer and libFuzzer runtimes. Silent and quick when they are present.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" clang libclang-rt-dev cmake make nlohmann-json3-dev
