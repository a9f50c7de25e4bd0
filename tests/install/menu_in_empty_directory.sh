#!/bin/bash
# menu_in_empty_directory.sh MENU DIR: the installed menu program MENU,
# started in the new empty directory DIR, offers every shipped data file
# from its installation's data directory, and Y copies them in together
# with a first options file naming the installation's program directory.
set -u
menu="$1" dir="$2"
data="$(cd "$(dirname "$menu")/../share/moravel" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir" && cd "$dir" || fail "no directory $dir"
"$menu" < /dev/null > screen.txt 2> /dev/null
grep -q "This directory lacks files that the suite needs." screen.txt || fail "no offer: $(cat screen.txt)"
grep -q "From the installed data" screen.txt || fail "the installed data is not offered: $(cat screen.txt)"
! grep -q "Not in the installed data either" screen.txt || fail "files missing: $(cat screen.txt)"
rm screen.txt
printf 'y<ESC>' > ../keys.txt
"$menu" < ../keys.txt > /dev/null 2>&1
for f in "$data"/*; do
  cmp -s "$f" "$(basename "$f")" || fail "$(basename "$f") was not copied from $data"
done
tr -d '\r' < MORAVEL.OPT | grep -qF "/E:$(dirname "$menu" | tr / '\\')\\" ||
  fail "MORAVEL.OPT: $(cat MORAVEL.OPT)"
