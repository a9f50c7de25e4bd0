#!/bin/bash
# The print program as the menu program and a user run it: the start marker
# before the name, a ZIP planner archive, the PDF and its preview, and a
# failure as a message on standard error with exit status 1.
set -u
. "$(dirname "$0")/lib.bash"

"$BUILD/planprint" --version | grep -q "^planprint 1.9" || fail "no version line"

# One page: the cover alone, 74 lines of 50 blanks and CR LF.
for i in $(seq 74); do printf '%50s\r\n' ''; done > JOHN.W07
zip -q PLANNERS.ZIP JOHN.W07 && rm JOHN.W07
"$BUILD/planprint" "$(printf '\367')JOHN" > out.txt 2> errors.txt || fail "status $?: $(cat errors.txt)"
grep -q "JOHN-W07.pdf: 1 page on 1 sheet" out.txt || fail "$(cat out.txt)"
[ -s JOHN-W07.pdf ] || fail "no JOHN-W07.pdf"
"$BUILD/planprint" JOHN --png 1 > /dev/null 2> errors.txt || fail "no preview: $(cat errors.txt)"
[ "$(head -c 4 JOHN-W07-p1.png | tail -c 3)" = "PNG" ] || fail "the preview is no PNG"

"$BUILD/planprint" MARY > out.txt 2> errors.txt
status=$?
[ "$status" -eq 1 ] || fail "a missing planner: exit status $status"
grep -q "^planprint: found no planner file MARY" errors.txt || fail "$(cat errors.txt)"
[ ! -s out.txt ] || fail "output on a failure: $(cat out.txt)"
echo "ok"
