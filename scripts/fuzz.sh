#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for FUZZ_SECONDS seconds each, side by side, on a
# working copy of its seed corpus (tests/fuzz/corpus/<target>, left untouched), then prints
# the executions and the findings of each. Exit code 1 when any target crashed, leaked, ran
# out of memory or hung past the timeout; a merely slow input is listed, never a failure,
# because a loaded machine makes any input slow now and then.
# Called by `make fuzz` after it built the targets.
set -uo pipefail

seconds="${FUZZ_SECONDS:-60}"
# Seconds one input may take before it counts as a hang: far past any input on a quiet
# machine (well under a second), with room for a machine loaded many times over.
timeout="${FUZZ_TIMEOUT:-120}"
build="build/fuzz"
targets=(fuzz_scene fuzz_save)

for t in "${targets[@]}"; do
  rm -rf "$build/corpus/$t" "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  cp tests/fuzz/corpus/"$t"/* "$build/corpus/$t/"
  echo "== $t: ${seconds}s, log in $build/logs/$t.log"
  "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout="$timeout" -report_slow_units="$timeout" -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" \
    > "$build/logs/$t.log" 2>&1 &
done
wait

status=0
for t in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$')
  findings=$(find "$build/findings/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' \
    -o -name 'timeout-*' \) | sort)
  slow=$(find "$build/findings/$t" -type f -name 'slow-unit-*' | wc -l)
  echo "== $t: ${runs:-?} executions, corpus $(ls "$build/corpus/$t" | wc -l) inputs"
  [ "$slow" -gt 0 ] && echo "   $slow slow inputs (not failures; kept in $build/findings/$t)"
  if [ -n "$findings" ]; then
    status=1
    echo "$findings" | sed 's/^/   finding: /'
    grep -m3 -E 'ERROR: |SUMMARY: |internal error|save loader \(' "$build/logs/$t.log" | sed 's/^/   /'
  else
    echo "   no findings"
  fi
done
exit $status
