#!/bin/bash
# run.sh BINARY NAME SECONDS SOURCE_DIR BINARY_DIR [CORPUS_DIR]: runs the
# fuzz target NAME for SECONDS from its seed corpus. New inputs go into
# CORPUS_DIR, which later runs start from too (make fuzz keeps one per
# target); without it the run starts from the seeds alone and keeps nothing.
# A crash, a hang (an input that takes more than 10 s), a leak or a
# sanitizer report ends the run with a failure and leaves the input as
# crash-*, timeout-* or leak-* in BINARY_DIR/fuzz-artifacts/.
set -eu
binary="$1" name="$2" seconds="$3" src="$4" bin="$5" corpus="${6:-}"
work="$(mktemp -d /tmp/moravel-fuzz-run-XXXXXX)"
trap 'rm -rf "$work"' EXIT
bash "$src/fuzz/seeds.sh" "$name" "$work/seeds" "$src" "$bin"
if [ -z "$corpus" ]; then corpus="$work/new"; fi
mkdir -p "$corpus" "$bin/fuzz-artifacts"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$bin/fuzz-artifacts/$name-" "$corpus" "$work/seeds" 2>&1 | tail -n 25
exit "${PIPESTATUS[0]}"
