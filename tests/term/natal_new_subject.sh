#!/bin/bash
# natal started with the start marker and the name MARY in a directory with
# installation options: the entry form comes up, a new subject is typed into
# it field by field, ENTER at the final prompt saves it, and the subject
# record MARY.NAT is on disk with its data block, chart block and report.
set -u
. "$(dirname "$0")/lib.bash"

SOURCE="$2"
printf '/E:\r\n' > "$WORK/MORAVEL.OPT"
cp "$SOURCE/data/CITIES.DAT" "$WORK/"
# The marker byte goes through a file, so that no layer between here and the
# program has to carry a byte that is not UTF-8.
printf '\367MARY' > "$WORK/tail"
start_program natal '"$(cat tail)"'
wait_for "Filename:"
expect_row 2 5 "Title:"
expect_row 2 56 "MARY"
expect_row 25 1 " F1: keyboard help      ESC: done      ENTER: next item      INS:over, now push "

type_field() { keys -l "$1"; keys Enter; }
type_field "Mary Smith"
keys Enter                      # Filename: MARY, no record of that name yet
type_field "12/31/62"
type_field "5:30P"
type_field "PHILADELPHIA, PA"
type_field "39N57 75W10 5"
type_field "01/92"
keys Enter Enter                # the default databases
type_field "PHILADELPHIA, PA"
type_field "39N57 75W10 5"
type_field "B"
keys Space Space                # forecast report and appointment book marks
keys -l "Y"
expect_row 7 39 "√"
keys Escape
wait_for "Press BACKSPACE to review."
keys Enter
wait_for "PROGRAM-ENDED"

record="$WORK/MARY.NAT"
[ -f "$record" ] || { echo "FAIL: no MARY.NAT"; ls -l "$WORK"; exit 1; }
line() { sed -n "${1}p" "$record" | tr -d '\r'; }
check_line() {
  [ "$(line "$1")" = "$2" ] || { echo "FAIL: MARY.NAT line $1: expected '$2', got '$(line "$1")'"; exit 1; }
}
check_line 1 "Mary Smith"
check_line 2 "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)"
check_line 3 "621231,1730,5"
check_line 4 "75.10,39.57,PHILADELPHIA, PA"
check_line 5 "N40W75"
check_line 6 "5,75.10,39.57,PHILADELPHIA, PA"
lines=$(wc -l < "$record")
[ "$lines" -gt 48 ] || { echo "FAIL: MARY.NAT has $lines lines, no chart and report"; exit 1; }
[ "$(head -1 "$WORK/NATALS" | tr -d '\r')" = "MARY.NAT" ] || { echo "FAIL: NATALS does not name MARY.NAT"; exit 1; }
echo "1 passed, 0 failed"
