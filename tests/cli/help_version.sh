#!/bin/bash
# --help and --version: answered before the start check, on standard output,
# with exit status 0 and nothing touched in the current directory; any
# other command line goes to the program as before.
set -u
. "$(dirname "$0")/lib.bash"
for program in natal motions builder; do
  out="$("$BUILD/$program" --help < /dev/null)" || fail "$program --help: exit status $?"
  [ "$(printf '%s\n' "$out" | head -n 1 | cut -d' ' -f1-2)" = "Usage: $program" ] ||
    fail "$program --help begins: $(printf '%s\n' "$out" | head -n 1)"
  printf '%s\n' "$out" | grep -q "$program(1) and moravel(7)" || fail "$program --help names no manual page"
  out="$("$BUILD/$program" --version < /dev/null)" || fail "$program --version: exit status $?"
  [ "$out" = "$program (Moravel Personal Planner) 1.9" ] || fail "$program --version: $out"
  [ -z "$(ls -A)" ] || fail "$program --help or --version wrote $(ls -A)"
done
# Not exactly --help: the start check as before (no marker: the menu program
# cannot be started, the failure screen says so).
printf '<ENTER>' | "$BUILD/motions" --help me > screen.txt 2> /dev/null
[ "$(sed -n 9p screen.txt)" = " I tried to run program MORAVEL, but it failed!" ] ||
  fail "motions --help me: $(sed -n 9p screen.txt)"
echo "3 passed, 0 failed"
