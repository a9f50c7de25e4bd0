#!/bin/sh
# Prints every planner of the demo: planprint for each name of the planners
# list, run in the demo directory, so that the planner files and reports of
# its archive (or left loose) become PDF files there, with a PNG preview of
# the first day spread of each planner's first month.
# Usage: tools/demo-print.sh BUILD_DIR DEMO_DIR
set -e
BUILD="$(cd "$1" && pwd)"
cd "$2"
[ -f PLANNERS ] || { echo "demo-print: no planners list PLANNERS in $2"; exit 1; }
echo "== planprint: the planners as PDF"
failed=0
for name in $(tr -d '\r' < PLANNERS | tr ',' '\n' | sed 's/^ *//; s/ *$//' | awk 'NF && !seen[$0]++'); do
  if "$BUILD/planprint" "$name" | sed 's/^/   /'; then
    first="$(ls "$name"-[BPW]0[1-9].pdf "$name"-[BPW]1[0-2].pdf 2>/dev/null | head -n 1)"
    if [ -n "$first" ]; then
      month="$(echo "$first" | sed 's/.*-[BPW]\([0-9][0-9]\)\.pdf/\1/')"
      "$BUILD/planprint" "$name" --png 6 "$month" | sed 's/^/   /' || failed=1
    fi
  else
    failed=1
  fi
done
exit $failed
