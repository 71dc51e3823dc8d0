#!/usr/bin/env bash
# Checks that a test program which crashes, or hangs, under Wine ends within
# a few seconds with a non-zero exit, naming the test, and for a crash with
# Wine's backtrace.
#   check_probe.sh <wine-exec.sh> <probe_tests.exe>
set -uo pipefail
exec_script=$1 probe=$2
fail=0
run() {  # kind, seconds allowed, patterns that must appear
  local kind=$1 allowed=$2; shift 2
  local start end out rc
  start=$(date +%s)
  out=$(KVE_PROBE=$kind KVE_TEST_HANG_SECONDS=3 "$exec_script" "$probe" 2>&1)
  rc=$?
  end=$(date +%s)
  if [ $rc -eq 0 ]; then echo "FAIL: the $kind probe exited 0"; fail=1; fi
  if [ $((end - start)) -gt "$allowed" ]; then
    echo "FAIL: the $kind probe took $((end - start)) s (allowed $allowed)"; fail=1
  fi
  for pattern in "$@"; do
    if ! grep -qF -- "$pattern" <<<"$out"; then echo "FAIL: the $kind probe's output lacks '$pattern'"; fail=1; fi
  done
  echo "$kind probe: exit $rc after $((end - start)) s"
  [ $fail -eq 0 ] || printf '%s\n' "$out" | tail -n 40
}
run crash 30 "CRASH: exception c0000005 in Probe.CrashesWhenAsked" "Backtrace:"
run hang 30 "HANG: Probe.HangsWhenAsked has not finished after 3 s"
if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit $fail
