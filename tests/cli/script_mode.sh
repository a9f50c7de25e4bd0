#!/bin/bash
# The black-box face of a program: keys from standard input in the scripted
# notation, the last screen on standard output as 25 lines of UTF-8, and a
# clear end when the script is used up while the program waits for a key.
set -u
. "$(dirname "$0")/lib.bash"

# No options file: the colour question comes first; then the form waits for
# keys the script does not have.
printf 'y<ENTER>Mary' | "$BUILD/natal" "$(printf '\367')MARY" > screen.txt 2> errors.txt
status=$?
[ "$status" -eq 3 ] || fail "exit status $status, expected 3"
grep -q "key script is used up" errors.txt || fail "no message on standard error: $(cat errors.txt)"
[ "$(wc -l < screen.txt)" -eq 25 ] || fail "the screen has $(wc -l < screen.txt) lines"
grep -q "Title:Mary" screen.txt || fail "the typed title is not on the last screen"
grep -q "·" screen.txt || fail "the field fill is not shown in UTF-8"

# Started without the marker: the failure screen, ENTER ends it normally.
printf '<ENTER>' | "$BUILD/motions" > screen.txt 2> errors.txt
[ "$(sed -n 9p screen.txt)" = " I tried to run program MORAVEL, but it failed!" ] ||
  fail "motions without the marker: $(sed -n 9p screen.txt)"
# builder: a doubled marker ends at once and writes nothing; without the
# marker the wait line comes, and no menu program is here to start.
mkdir quiet && (cd quiet && "$BUILD/builder" "$(printf '\367\367')" < /dev/null > ../screen.txt)
status=$?
[ "$status" -eq 0 ] || fail "builder with a doubled marker: exit status $status"
[ -z "$(ls -A quiet)" ] || fail "builder with a doubled marker wrote $(ls -A quiet)"
"$BUILD/builder" < /dev/null > screen.txt 2> errors.txt
[ "$(sed -n 3p screen.txt)" = "please wait..." ] || fail "builder without the marker: $(sed -n 3p screen.txt)"
echo "3 passed, 0 failed"
