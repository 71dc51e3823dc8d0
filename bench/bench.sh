#!/usr/bin/env bash
# make bench: kve against the floor of its platform, side by side.
#
#   bench/bench.sh            (after make native and make win)
#
# RUNS=n takes n runs of each measure instead of 8. MEASURES=a,b,... runs only
# some of start, slot, open, window, drag, phases (under Wine) and kvetool. KVE_EXE,
# BASELINE_EXE and KVETOOL measure other programs in place of this tree's;
# OTHER_KVE_EXE adds another kve.exe to the start-up runs (for example an
# older build, side by side).
#
# Builds the baseline dialog and the launcher (build/bench/programs), runs them
# with kve under Wine in a prefix of the bench's own (build/benchprefix) on a
# virtual display, times kvetool natively, prints a table and writes it to
# build/bench.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
win=$build/win
native=$build/native
out=$build/bench
work=$out/work
prefix=$build/benchprefix
runs=${RUNS:-8}
[ "$runs" -ge 8 ] 2>/dev/null || runs=8
measures=${MEASURES:-start,slot,open,window,drag,phases,kvetool}
wants() { [[ ",$measures," == *",$1,"* ]]; }
wine_measures=$(echo "$measures" | tr ',' '\n' | { grep -v '^kvetool$' || true; } | paste -sd, -)

kve_exe=${KVE_EXE:-$win/app/kve.exe}
tool=${KVETOOL:-$native/cli/kvetool}
for f in "$kve_exe" "$tool"; do
  [ -x "$f" ] || [ -f "$f" ] || { echo "bench: $f is missing; run 'make native win' first" >&2; exit 1; }
done

cmake -S "$root/bench" -B "$out/programs" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DKVE_NATIVE_DIR="$native" >/dev/null
cmake --build "$out/programs" -j 2 >/dev/null
# kve's start-up phases come from a build of its own that traces them
# (startup_trace.cmake); the product itself carries no trace. The moments of
# bench/startup_phases.txt become addresses in that program through its
# symbol table.
traced=$out/traced
phases_map=$out/startup-phases.map
if wants phases; then
  cmake -S "$root" -B "$traced" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_kve_INCLUDE="$root/bench/startup_trace.cmake" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DKVE_NATIVE_DIR="$native" >/dev/null
  cmake --build "$traced" -j 2 --target kve >/dev/null
  base=$(x86_64-w64-mingw32-objdump -p "$traced/app/kve.exe" | awk '$1 == "ImageBase" && !seen {print $2; seen = 1}')
  # "address name" of every function the program defines, without its
  # parameters and tags ("[abi:cxx11]").
  x86_64-w64-mingw32-nm -C --defined-only "$traced/app/kve.exe" |
    sed -n 's/^\([0-9a-f]*\) [A-Za-z] \([^(]*\).*/\1 \2/p' | sed 's/\[abi:[^]]*\]//g' | sort -u \
    >"$out/traced-symbols.txt"
  : >"$phases_map"
  while read -r function at phase; do
    [[ -z $function || $function == \#* ]] && continue
    addresses=$(awk -v f="$function" '$2 == f {print $1}' "$out/traced-symbols.txt")
    if [ -z "$addresses" ]; then
      echo "bench: $function, a moment of bench/startup_phases.txt, is not in kve" >&2
      exit 1
    fi
    for a in $addresses; do printf '%x %s %s\n' $((16#$a - 16#$base)) "$at" "$phase" >>"$phases_map"; done
  done <"$root/bench/startup_phases.txt"
fi

mkdir -p "$work"
rows=$out/rows.txt
: >"$rows"

# A Windows path for a Unix one (Wine maps Z: to the root).
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# ---- kve and the baseline under Wine ----------------------------------------
if [ -n "$wine_measures" ]; then
echo "bench: kve and the baseline under Wine ($runs runs each, alternated)..."
"$root/scripts/wine-prefix.sh" "$prefix"
# What the programs see is set the way the tests set it.
if [ -f "$root/scripts/wine-env.sh" ]; then
  . "$root/scripts/wine-env.sh" "$prefix"
else
  export WINEPREFIX=$prefix WINEDEBUG=-all
fi
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# One wineserver for the whole run, as in the tests.
wineserver -p 30
# Output through files: Wine's background services inherit the launcher's
# standard streams and would keep a pipe open.
set +e
args=(--kve "$(winpath "$(realpath "$kve_exe")")" --programs "$(winpath "$out/programs")"
      --work "$(winpath "$work/wine")" --runs "$runs" --measures "$wine_measures")
[ -n "${BASELINE_EXE:-}" ] && args+=(--baseline "$(winpath "$(realpath "$BASELINE_EXE")")")
[ -n "${OTHER_KVE_EXE:-}" ] && args+=(--other-kve "$(winpath "$(realpath "$OTHER_KVE_EXE")")")
wants phases && args+=(--traced-kve "$(winpath "$traced/app/kve.exe")" --traced-phases "$(winpath "$phases_map")")
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$wine" "$out/programs/kvebench.exe" "${args[@]}" \
  >"$out/launcher.out" 2>"$out/launcher.err" </dev/null
rc=$?
set -e
wineserver -k 2>/dev/null || true
grep '^kvebench:' "$out/launcher.err" | sed 's/^/  /' || true
if [ $rc -ne 0 ]; then
  echo "bench: the launcher failed (exit $rc); see $out/launcher.err" >&2
  exit 1
fi
grep '^ROW|\|^INFO|' "$out/launcher.out" >>"$rows"
fi

# ---- kvetool, natively --------------------------------------------------------
if wants kvetool; then
echo "bench: kvetool on 10,000 item files..."
items=$work/items
if [ ! -f "$items/.ready" ]; then
  rm -rf "$items" && mkdir -p "$items"
  # 10,000 different records as TIE files (a bare 368-byte record).
  head -c $((368 * 10000)) /dev/urandom >"$work/records.bin"
  split -b 368 -a 5 -d --additional-suffix=.TIE "$work/records.bin" "$items/item"
  rm -f "$work/records.bin"
  touch "$items/.ready"
fi
files=("$items"/*.TIE)

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
# A row from a file of runs, one "kve reference" pair of microseconds a
# line: the medians divided by `per` (1000 for milliseconds) and the median
# of the runs' own ratios.
#   ratio_row FILE PER LABEL GOAL
ratio_row() {
  local k c r
  k=$(cut -d' ' -f1 "$1" | median)
  c=$(cut -d' ' -f2 "$1" | median)
  r=$(awk '{print $1/$2}' "$1" | median)
  printf 'ROW|%s|%.3f|%.3f|ms|%.2f|%s\n' "$3" "$(echo "$k" | awk -v p="$2" '{print $1/p}')" \
    "$(echo "$c" | awk -v p="$2" '{print $1/p}')" "$r" "$4" >>"$rows"
}

# The agreed form: kvetool convert IN1 IN2 ... --to KVE|ITM -o DIR
probe=$work/probe
rm -rf "$probe" && mkdir -p "$probe/out"
cp "${files[0]}" "${files[1]}" "$probe/"
if "$tool" convert "$probe"/*.TIE --to KVE -o "$probe/out" >/dev/null 2>&1 &&
  [ "$(find "$probe/out" -type f | wc -l)" -eq 2 ]; then
  # The floor of any durable batch: each file staged, one flush, each renamed
  # into place, the folder flushed (bench/durable_copy.cpp), built natively.
  floor=$out/durable_copy
  ${CXX:-c++} -O2 -std=c++17 -Wall -Wextra -o "$floor" "$root/bench/durable_copy.cpp"
  : >"$out/convert.txt"
  : >"$out/floor.txt"
  : >"$out/convert-floor.txt"
  for _ in $(seq "$runs"); do
    rm -rf "$work/cp" "$work/kvetool" "$work/floor" && mkdir -p "$work/cp" "$work/kvetool" "$work/floor"
    # Each command starts on a file system with nothing left to write: the
    # flush that makes kvetool's files durable would otherwise also write
    # out the copies cp has just left in memory, and the removals before.
    sync
    t0=$(now); cp "${files[@]}" "$work/cp/"; t1=$(now)
    sync
    t2=$(now); "$tool" convert "${files[@]}" --to KVE -o "$work/kvetool"; t3=$(now)
    sync
    t4=$(now); "$floor" "$work/floor" "${files[@]}"; t5=$(now)
    echo "$((t3 - t2)) $((t1 - t0))" >>"$out/convert.txt"
    echo "$((t5 - t4)) $((t1 - t0))" >>"$out/floor.txt"
    echo "$((t3 - t2)) $((t5 - t4))" >>"$out/convert-floor.txt"
  done
  ratio_row "$out/convert.txt" 1000 "kvetool convert of 10,000 files vs cp" "<= 1.2"
  ratio_row "$out/floor.txt" 1000 "  the floor of a durable batch (bench/durable_copy) vs cp" ""
  ratio_row "$out/convert-floor.txt" 1000 "  kvetool convert vs that floor" ""
  rm -rf "$work/cp" "$work/kvetool" "$work/floor"
else
  echo "NA|kvetool convert of 10,000 files vs cp|not available: this kvetool does not take 'convert IN... --to KVE -o DIR'" >>"$rows"
fi

# show --json: in one call when kvetool takes several files. Otherwise one
# call a file, timed on the first 1,000 files and counted ten times.
if "$tool" show --json "${files[0]}" "${files[1]}" >/dev/null 2>&1; then
  how=""
  scale=1
  show_all() { "$tool" show --json "${files[@]}" >/dev/null; }
else
  how="  (kvetool takes one file a call here: 1,000 calls timed and counted ten times)"
  scale=10
  show_all() { for f in "${files[@]:0:1000}"; do "$tool" show --json "$f" >/dev/null; done; }
fi
: >"$out/show.txt"
for _ in $(seq 3); do
  t0=$(now); show_all; t1=$(now)
  echo "$((t1 - t0))" >>"$out/show.txt"
done
s=$(median <"$out/show.txt")
printf 'ROW|kvetool show --json of 10,000 files|%.3f||ms||\n' \
  "$(echo "$s" | awk -v k="$scale" '{print $1 * k / 1000}')" >>"$rows"
[ -z "$how" ] || echo "INFO|$how" >>"$rows"

# check against show --json over the same files, run by run: the check reads
# every record as show does and must not be slower. It exits 1 when it finds
# something, as it does in these random records.
takes_check() { local rc=0; "$tool" check "${files[0]}" >/dev/null 2>&1 || rc=$?; [ "$rc" -le 1 ]; }
if [ -z "$how" ] && takes_check; then
  : >"$out/check.txt"
  for _ in $(seq "$runs"); do
    t0=$(now); "$tool" check "${files[@]}" >/dev/null || true; t1=$(now)
    t2=$(now); show_all; t3=$(now)
    echo "$((t1 - t0)) $((t3 - t2))" >>"$out/check.txt"
  done
  ratio_row "$out/check.txt" 1000 "kvetool check of 10,000 files vs show --json" "<= 1"
fi
fi

# A save that keeps a version against one that does not: kvetool set on one
# item file, 200 saves of each kind per run, alternated run by run. The
# version goes through the same functions of io/ that the editor's Save uses.
if wants kvetool && "$tool" set --help 2>/dev/null | grep -q -- "--keep-versions"; then
  echo "bench: saves with and without a kept version..."
  saves=$work/saves && rm -rf "$saves" && mkdir -p "$saves"
  head -c 368 /dev/urandom >"$saves/item.TIE"
  "$tool" convert "$saves/item.TIE" --to KVE -o "$saves" -q
  : >"$out/versions.txt"
  for run in $(seq "$runs"); do
    rm -rf "$saves/store"
    t0=$(now); for i in $(seq 200); do "$tool" set "$saves/item.KVE" "armor=$i" -q; done; t1=$(now)
    t2=$(now)
    for i in $(seq 200); do "$tool" set "$saves/item.KVE" "armor=$((i + 1000))" -q --keep-versions --store "$saves/store"; done
    t3=$(now)
    echo "$((t3 - t2)) $((t1 - t0))" >>"$out/versions.txt"
  done
  ratio_row "$out/versions.txt" 200000 "a save keeping a version vs one that does not (kvetool set)" "<= 1.5"
  rm -rf "$saves"
fi

# ---- the table ------------------------------------------------------------------
table=$build/bench.txt
{
  echo "kve bench, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(${wine:-wine} --version 2>/dev/null || echo wine), $runs runs each"
  echo "medians; ratio = median of the runs' own ratios, kve / reference"
  echo
  printf '%-64s %12s %12s %7s %8s\n' "measure" "kve" "reference" "ratio" "goal"
  while IFS='|' read -r kind what a b unit ratio goal; do
    case $kind in
      ROW)
        if [ -n "$b" ]; then
          printf '%-64s %9.1f %-3s %8.1f %-3s %6s %8s\n' "$what" "$a" "$unit" "$b" "$unit" "$ratio" "$goal"
        else
          printf '%-64s %9.1f %-3s %12s %6s %8s\n' "$what" "$a" "$unit" "" "" "$goal"
        fi
        ;;
      NA) printf '%-64s %s\n' "$what" "$a" ;;
      INFO) echo "$what" ;;
    esac
  done <"$rows"
} | tee "$table"
echo "bench: written to $table"
