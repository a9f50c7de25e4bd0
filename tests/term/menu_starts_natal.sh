#!/bin/bash
# The menu program in a new planner directory: it sets the directory up,
# starts natal for a new subject typed on its list, natal's entry form takes
# the terminal, and ESC on the form and ESC at the final prompt give the
# terminal back to the menu, which shows how the step ended.
set -u
. "$(dirname "$0")/lib.bash"

start_program MORAVEL
wait_for "A new planner directory"
keys y
wait_for "Main menu"
expect_row 1 5 "Moravel Personal Planner"
[ -f "$WORK/MORAVEL.OPT" ] && [ -f "$WORK/CITIES.DAT" ] ||
  { echo "FAIL: the directory was not set up"; ls -l "$WORK"; exit 1; }

keys 1
wait_for "(a new subject)"
keys Enter
wait_for "Name of the new subject:"
keys -l "mary"
keys Enter
wait_for "Filename:"
expect_row 2 5 "Title:"
expect_row 2 56 "MARY"
keys Escape
wait_for "Press BACKSPACE to review."
keys Escape
wait_for "Main menu"
expect_row 23 1 " Specify personal details was cancelled: MARY.NAT is as it was."
# The whole screen is the menu's again, also where it looked the same
# before natal drew over it.
expect_row 1 5 "Moravel Personal Planner"
expect_row 25 1 " F1: help   1 to 5, or UP/DOWN and ENTER: run a step   ESC: quit"
[ ! -f "$WORK/MARY.NAT" ] || { echo "FAIL: MARY.NAT written though natal was left"; exit 1; }

keys Escape
wait_for "PROGRAM-ENDED"
echo "1 passed, 0 failed"
