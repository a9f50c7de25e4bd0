#!/bin/bash
# natal started by hand (no start marker) in an empty directory asks the
# colour question (no options file), then cannot start the menu program and
# says so on the failure screen; F1 shows the help page; ENTER ends.
set -u
. "$(dirname "$0")/lib.bash"

start_program natal
wait_for "Do you have a color display? (y/n)"
keys y Enter
wait_for "I tried to run program MORAVEL"
expect_row 9 2 "I tried to run program MORAVEL, but it didn't work!"
expect_row 25 1 " Press F1 for help "
expect_row 25 62 " Press ENTER to go "
keys F1
wait_for "Things to consider:"
expect_row 2 1 "Things to consider:"
expect_row 25 68 " Press ENTER "
keys Enter
wait_for "PROGRAM-ENDED"
echo "1 passed, 0 failed"
