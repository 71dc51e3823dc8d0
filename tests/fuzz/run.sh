#!/usr/bin/env bash
# Runs every fuzzer in turn, each on a corpus of its own under the build tree
# (seeded from tests/fuzz/seeds), and prints for each the runs, the runs per
# second and the coverage it reached. Stops at the first finding and says
# where its input is.
#
#   run.sh BUILD SECONDS        SECONDS in all, shared by the fuzzers
#   run.sh BUILD SECONDS --seeds  each fuzzer SECONDS on its seeds alone, in
#                               a fresh corpus (what make test runs)
#   run.sh BUILD --runs N       each fuzzer until it has run N inputs,
#                               however long that takes
set -uo pipefail
build=$1
seconds=${2:-60}
mode=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_item_reader fuzz_character_reader fuzz_from_json fuzz_command_line)
runs_wanted=
if [ "$seconds" = --runs ]; then
  runs_wanted=$mode
  mode=
  case $runs_wanted in ''|*[!0-9]*) echo "run.sh: --runs wants a number of runs" >&2; exit 2 ;; esac
  limit=(-runs="$runs_wanted")
  work=$build
elif [ "$mode" = --seeds ]; then
  share=$seconds
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  share=$(( seconds / ${#targets[@]} ))
  work=$build
fi
if [ -z "$runs_wanted" ]; then
  [ "$share" -ge 1 ] || share=1
  limit=(-max_total_time="$share")
fi
# A smaller quarantine than the address sanitizer's 256 MB: freed memory is
# still checked against use for the next 16 MB of allocations, and a run
# touches memory it has touched before instead of fresh pages, which on a
# virtual machine costs most of a run. What a user sets is kept.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=10}

for t in "${targets[@]}"; do
  name=${t#fuzz_}
  corpus=$work/corpus/$name
  findings=$build/findings/$name
  log=$build/$name.log
  mkdir -p "$corpus" "$findings"
  cp -n "$here/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  extra=()
  case $name in
    from_json) extra=(-dict="$here/json.dict" -max_len=16384) ;;
    character_reader) extra=(-max_len=4096) ;;
    *) extra=(-max_len=4096) ;;
  esac
  started=$SECONDS
  if ! "$build/$t" "$corpus" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "${extra[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $name FOUND A PROBLEM; the input is in $findings/ and the log in $log"
    exit 1
  fi
  took=$(( SECONDS - started ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  printf 'fuzz: %-17s %10s runs in %ss, %6s runs/s, coverage %s edges (%s features)\n' \
    "$name" "$runs" "$took" "$rate" "${cov:-?}" "${features:-?}"
done
echo "fuzz: no findings"
