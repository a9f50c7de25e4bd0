#!/bin/bash
# Planners beyond the nineteen hundreds, through the real programs: a subject
# born in 2001 with a planner from January 2027, and one planner from
# November 1999 for three months that runs on into 2000. Every file dated
# from 2000 on holds eight-digit dates, every one of 1999 six.
set -u
. "$(dirname "$0")/lib.bash"
MARKER="$(printf '\367')"
crlf() { tr -d '\r' < "$1"; }
line() { crlf "$1" | sed -n "$2p"; }

cp "$SOURCE/data/HOLIDAYS.DAT" "$SOURCE/data/CITIES.DAT" "$SOURCE"/data/forms/*.FRM .
cp "$BUILD"/data/*.DBP "$BUILD"/data/*.DBS .
printf '/E:%s\\\r\n/Z:ZIP\r\n/A:PLANNERS\r\n' "$(printf '%s' "$BUILD" | tr / '\\')" > MORAVEL.OPT

# natal: the birth date and the use date typed with four-digit years.
subject() {  # name, title, birth date, use date, months
  cat > keys.txt <<KEYS
$2<ENTER>
<ENTER>
$3<ENTER>
8:15A<ENTER>
PHILADELPHIA, PA<ENTER>
39N57 75W10 5<ENTER>
$4<ENTER>
<ENTER>
<ENTER>
PHILADELPHIA, PA<ENTER>
39N57 75W10 5<ENTER>
B<ENTER>
  $5<ESC>
<ENTER>
<ENTER>
KEYS
  "$BUILD/natal" "$MARKER$1" < keys.txt > natal.screen 2> errors.txt ||
    fail "natal $1: status $?: $(cat errors.txt)"
}
subject ANNA "Anna Young" 7/4/2001 01/2027 1
subject MARY "Mary Smith" 12/31/1962 11/1999 Q
[ "$(line ANNA.NAT 3)" = "20010704,0815,5" ] || fail "ANNA birth line: $(line ANNA.NAT 3)"
line ANNA.NAT 2 | grep -q ',I(202701),' || fail "ANNA options: $(line ANNA.NAT 2)"
[ "$(line MARY.NAT 3)" = "621231,0815,5" ] || fail "MARY birth line: $(line MARY.NAT 3)"
line MARY.NAT 2 | grep -q ',I(9911),' || fail "MARY options: $(line MARY.NAT 2)"
[ "$(line ANNA.NAT 55)" = " 07/04/2001  08:15 AM  zone 5  ST 3H 4M 48S     " ] ||
  fail "ANNA chart header: $(line ANNA.NAT 55)"
# The form shows the stored dates with their four-digit years.
printf '<ESC><ESC>' | "$BUILD/natal" "${MARKER}ANNA" > again.screen
grep -q "^ Birthday:07/04/2001" again.screen || fail "the form's birthday: $(grep Birthday again.screen)"
grep -q "^ Use date:01/2027" again.screen || fail "the form's use date: $(grep 'Use date' again.screen)"

# motions: one place for both planners, from November 1999 to January 2027.
printf 'ANNA\r\nMARY\r\n' > PLANNERS
"$BUILD/motions" "$MARKER" < /dev/null > motions.screen 2> errors.txt ||
  fail "motions: status $?: $(cat errors.txt)"
[ "$(line MOTIONS 5)" = "991101" ] || fail "MOTIONS start date: $(line MOTIONS 5)"
[ "$(line N40W75.LOC 4)" = "991101" ] || fail "N40W75.LOC start date: $(line N40W75.LOC 4)"
days() { crlf "$1.PLN" | grep '^:' | tr -d ':'; }
[ "$(days ANNA | wc -l)" -eq 31 ] || fail "ANNA.PLN holds $(days ANNA | wc -l) days"
[ "$(days ANNA | head -1)" = "20270101" ] || fail "ANNA.PLN first day: $(days ANNA | head -1)"
[ "$(days ANNA | tail -1)" = "20270131" ] || fail "ANNA.PLN last day: $(days ANNA | tail -1)"
[ "$(days MARY | wc -l)" -eq 92 ] || fail "MARY.PLN holds $(days MARY | wc -l) days"
[ "$(days MARY | sed -n '61,62p' | tr '\n' ' ')" = "991231 20000101 " ] ||
  fail "MARY.PLN at the turn of the year: $(days MARY | sed -n '60,63p' | tr '\n' ' ')"
# The lunar event file: six digits to the end of 1999, eight after it.
crlf N40W75.VOC | sed '$d' | cut -d, -f1 |
  awk 'length($0) != (($0 + 0 < 1000000) ? 6 : 8) || ($0 + 0 < 1000000 && seen8) { bad = 1 }
       length($0) == 8 { seen8 = 1 } END { exit bad || !seen8 }' ||
  fail "N40W75.VOC dates: $(crlf N40W75.VOC | cut -d, -f1 | sort -u | head -3)"
[ "$(crlf N40W75.VOC | tail -1)" = "991299,0,0,0,0" ] || fail "N40W75.VOC has no end record"

# builder: planner files of December 1999 and January 2000 and 2027.
"$BUILD/builder" "$MARKER" < /dev/null > builder.screen 2> errors.txt ||
  grep -q "I could not start program MORAVEL" builder.screen ||
  fail "builder: $(tail -5 builder.screen)"
unzip -q PLANNERS.ZIP || fail "no PLANNERS.ZIP"
for f in ANNA.B01 MARY.B11 MARY.B12 MARY.B01; do [ -f $f ] || fail "no $f in the archive"; done
# 1 January 2027 is a Friday, 1 January 2000 a Saturday, 31 December 1999 a Friday.
page_of() { tr -d '\r' < "$1" | grep -a -B6 "Week [0-9]*  *$2  *." | head -7; }
page_of ANNA.B01 "January 1, 2027" | grep -a -q "FRIDAY" || fail "1 January 2027: $(page_of ANNA.B01 "January 1, 2027")"
page_of MARY.B01 "January 1, 2000" | grep -a -q "SATURDAY" || fail "1 January 2000"
page_of MARY.B12 "December 31, 1999" | grep -a -q "FRIDAY" || fail "31 December 1999"
grep -a -q "January  2027" ANNA.B01 || fail "no month title January  2027"
grep -a -q "January  2000" MARY.B01 || fail "no month title January  2000"
grep -a -q "December  1999" MARY.B12 || fail "no month title December  1999"
grep -a -q "Day 366 - 0 Left" MARY.B12 && fail "1999 counted as a leap year"
grep -a -q "Day 1 - 365 Left" MARY.B01 || fail "2000 is a leap year: $(grep -a -o 'Day 1 - [0-9]* Left' MARY.B01)"

# The print program names the periods with their years, in calendar order.
"$BUILD/planprint" MARY --one > out.txt 2> errors.txt || fail "planprint: $(cat errors.txt)"
strings MARY.pdf | grep -q "/Title (Mary Smith - November 1999 to January 2000" ||
  fail "MARY.pdf title: $(strings MARY.pdf | grep /Title)"
"$BUILD/planprint" ANNA > out.txt 2> errors.txt || fail "planprint: $(cat errors.txt)"
strings ANNA-B01.pdf | grep -q "/Title (Anna Young - January 2027)" ||
  fail "ANNA-B01.pdf title: $(strings ANNA-B01.pdf | grep /Title)"
echo "ok"
