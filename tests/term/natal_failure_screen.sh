#!/bin/bash
# natal started by hand (no start marker) in an empty directory asks the
# colour question (no options file), then cannot start the menu program and
# says so on the failure screen, with the cursor hidden; F1 shows the help
# page; ENTER ends. On a 16-colour and on an 8-colour terminal; and the
# screen is shown in UTF-8 even when the locale names none.
set -u
. "$(dirname "$0")/lib.bash"

for TERM_TYPE in xterm-256color screen; do
  start_program natal
  wait_for "Do you have a color display? (y/n)"
  keys y Enter
  wait_for "I tried to run program MORAVEL"
  expect_row 9 2 "I tried to run program MORAVEL, but it didn't work!"
  expect_row 25 1 " Press F1 for help "
  expect_row 25 62 " Press ENTER to go "
  ! cursor_shown || { echo "FAIL ($TERM_TYPE): the cursor shows on the failure screen"; exit 1; }
  keys F1
  wait_for "Things to consider:"
  expect_row 2 1 "Things to consider:"
  expect_row 25 68 " Press ENTER "
  keys Enter
  wait_for "PROGRAM-ENDED"
  stop_program
done
# The entry form's field fill (code 250) under the C locale.
printf '\367MARY' > "$WORK/tail"
PROGRAM_LOCALE=C start_program natal '"$(cat tail)"'
wait_for "Do you have a color display? (y/n)"
keys y Enter
wait_for "Filename:"
screen_row 2 | grep -qF "MARY····" || { echo "FAIL: no field fill in UTF-8: $(screen_row 2)"; exit 1; }
echo "2 passed, 0 failed"
