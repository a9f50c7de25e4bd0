#!/bin/bash
# The menu program driven by a key script from a file: every program it
# starts reads on in the same script where the menu stopped, and the menu
# reads on after the keys that program used. The demo's whole road first,
# then one step whose outcome the menu's last screen shows.
set -u
. "$(dirname "$0")/lib.bash"

"$BUILD/MORAVEL" < "$SOURCE/tools/demo/menu/road.keys" > screens.txt 2> errors.txt
status=$?
[ "$status" -eq 0 ] || fail "the road ended with status $status: $(cat errors.txt)"
[ ! -s errors.txt ] || fail "messages on standard error: $(cat errors.txt)"
for name in MARY JOHN; do
  [ "$(wc -l < $name.NAT)" -gt 48 ] || fail "$name.NAT has no chart"
  # motions wrote the planner transit file and builder used it up.
  [ ! -f $name.PLN ] || fail "builder left $name.PLN"
done
[ "$(cat PLANNERS)" = "$(printf 'JOHN\r\nMARY\r')" ] || fail "PLANNERS is $(od -c PLANNERS)"
grep -q '^/E:\\.*\\$' <(tr -d '\r' < MORAVEL.OPT) || fail "MORAVEL.OPT: $(cat MORAVEL.OPT)"

# MARY chosen again, natal left with ESC on the form and at the final
# prompt: the script ends in the menu, whose last screen says so.
printf '1<DOWN><DOWN><ENTER><ESC><ESC>' > keys.txt
"$BUILD/MORAVEL" < keys.txt > screens.txt 2> errors.txt
status=$?
[ "$status" -eq 3 ] || fail "exit status $status, expected 3 (keys used up in the menu)"
[ "$(tail -25 screens.txt | sed -n 23p)" = " Specify personal details was cancelled: MARY.NAT is as it was." ] ||
  fail "the menu's outcome line: $(tail -25 screens.txt | sed -n 23p)"

# A program directory without the programs: the step says so in one line
# and the menu stays.
mkdir empty
touch JOHN.PLN MARY.PLN
printf '/E:%s\\\r\n' "$(pwd | tr / '\\')\\empty" > MORAVEL.OPT
printf '3' > keys.txt
"$BUILD/MORAVEL" < keys.txt > screens.txt 2> errors.txt
expected=" No program builder in $(pwd | tr / '\\')\\empty\\ (the program directory)."
[ "$(sed -n 23p screens.txt)" = "$expected" ] || fail "builder missing: $(sed -n 23p screens.txt)"
echo "3 passed, 0 failed"
