#!/bin/sh
# Runs fuzz targets of build/fuzz one after another, each for FUZZ_SECONDS (60 by default), on a corpus
# in build/fuzz/corpus/<name> that starts from fuzz/seeds/<name> and the target's own made seeds.
# Inputs that fail land in build/fuzz/findings. FUZZ_FLAGS adds libFuzzer flags, which win over these.
# Usage: fuzz/run.sh [name...]; no name runs them all.
set -u
cd "$(dirname "$0")/.."
build=build/fuzz
seconds=${FUZZ_SECONDS:-60}
[ $# -gt 0 ] || set -- $(ls fuzz/*.cpp | sed 's|fuzz/||; s|\.cpp$||')
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# libFuzzer ends a run without the programs' exit handlers, so their scratch folders go in here.
export TMPDIR="$PWD/$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$build/findings" "$TMPDIR"
failed=""
for name in "$@"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null
  WOLFPACK_FUZZ_SEEDS="$corpus" "$build/fuzz-$name" >/dev/null 2>&1
  log="$build/findings/$name.log"
  echo "fuzz-$name: $seconds s"
  "$build/fuzz-$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" ${FUZZ_FLAGS:-} "$corpus" >"$log" 2>&1
  status=$?
  # The last status line: executions, coverage (edges) and features.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  if [ $status -ne 0 ]; then
    failed="$failed $name"
    grep -E 'ERROR|SUMMARY|property failed' "$log" | head -n 5
    echo "  see $log"
  fi
done
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed"
  exit 1
fi
