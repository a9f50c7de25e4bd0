#!/bin/bash
# A byte that is no UTF-8 character, or the start of one cut short, typed
# before a function key (as a terminal in another character set or a stray
# meta key sends it) is dropped: natal keeps running, the keys after it
# still arrive, and what was typed before it is still on the form.
set -u
. "$(dirname "$0")/lib.bash"

printf '/E:\r\n' > "$WORK/MORAVEL.OPT"
printf '\367MARY' > "$WORK/tail"
start_program natal '"$(cat tail)"'
wait_for "Filename:"
keys -l "Jane"
keys -H 91
keys F4
keys -H 80
keys -H ce                      # a lead byte cut short by the next key
keys Down
keys -l "X"
sleep 0.5
screen_text | grep -q PROGRAM-ENDED && { echo "FAIL: natal ended at a stray byte"; screen_text; exit 1; }
expect_row 2 11 "Jane"
expect_row 3 11 "X"
echo "1 passed, 0 failed"
