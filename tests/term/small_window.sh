#!/bin/bash
# A window smaller than 80 x 25: in place of a clipped screen the program
# says, centred, that it needs 80 x 25 and what it found, and waits; a resize
# to 80 x 25 brings its screen back and the work goes on. ESC in a small
# window does what it does on the full screen (natal: ESC leaves the form,
# a second ESC leaves the program).
set -u
. "$(dirname "$0")/lib.bash"

printf '/E:\r\n' > "$WORK/MORAVEL.OPT"
printf '\367MARY' > "$WORK/tail"
small_session() {
  tmx -f /dev/null new-session -d -s "$SESSION" -x 60 -y 20 -c "$WORK" \
    "TERM=$TERM_TYPE $BUILD/natal \"\$(cat tail)\"; echo; echo PROGRAM-ENDED; sleep 30"
  tmx set-option -t "$SESSION" window-size manual
}

small_session
wait_for "This window is 60 x 20."
expect_row 9 10 "Moravel needs a window of 80 x 25 or more."
expect_row 10 19 "This window is 60 x 20."
expect_row 11 7 "Make it larger to go on, or press ESC to leave."
screen_text | grep -q "Title:" && { echo "FAIL: the clipped form shows"; screen_text; exit 1; }
keys a b c  # keys other than ESC wait for room
tmx resize-window -t "$SESSION" -x 80 -y 25
wait_for "Filename:"
expect_row 2 5 "Title:"
screen_text | grep -q "needs a window" && { echo "FAIL: the notice stays after the resize"; exit 1; }
expect_row 2 11 "···"  # nothing typed into the title while the window was small
# Smaller again while the form waits: the notice, with the new size.
tmx resize-window -t "$SESSION" -x 70 -y 24
wait_for "This window is 70 x 24."
tmx resize-window -t "$SESSION" -x 80 -y 25
wait_for "Filename:"
stop_program

# ESC in the small window leaves the form and then natal, as on the full screen.
small_session
wait_for "This window is 60 x 20."
keys Escape
sleep 0.3
keys Escape
wait_for "PROGRAM-ENDED"
[ ! -e "$WORK/MARY.NAT" ] || { echo "FAIL: ESC saved a record"; exit 1; }
echo "3 passed, 0 failed"
