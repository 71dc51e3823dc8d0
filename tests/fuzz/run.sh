#!/usr/bin/env bash
# Runs every fuzzer for its share of the given seconds, each on a corpus of
# its own under the build tree (seeded from tests/fuzz/seeds). Stops at the
# first finding and says where its input is.
set -uo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_item_reader fuzz_character_reader fuzz_from_json fuzz_command_line)
share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1

for t in "${targets[@]}"; do
  name=${t#fuzz_}
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  cp -n "$here/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  extra=()
  case $name in
    from_json) extra=(-dict="$here/json.dict" -max_len=16384) ;;
    character_reader) extra=(-max_len=4096) ;;
    *) extra=(-max_len=2048) ;;
  esac
  echo "fuzz: $name for ${share}s"
  if ! "$build/$t" "$corpus" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "${extra[@]}" >"$build/$name.log" 2>&1; then
    tail -n 40 "$build/$name.log"
    echo "fuzz: $name FOUND A PROBLEM; the input is in $findings/ and the log in $build/$name.log"
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$name.log" | sed "s/^/fuzz: $name /"
done
echo "fuzz: no findings"
