#!/bin/bash
# motions in a real terminal: with a sample subject made by natal from its
# key script, motions shows its banner, the part indicator and the ESC line;
# ESC brings up the cancel prompt, "n" lets the run go on to its end.
set -u
. "$(dirname "$0")/lib.bash"

SOURCE="$2"
printf '/E:\r\n' > "$WORK/MORAVEL.OPT"
cp "$SOURCE/data/HOLIDAYS.DAT" "$SOURCE/data/CITIES.DAT" "$WORK/"
(cd "$WORK" && "$BUILD/natal" "$(printf '\367')MARY" < "$SOURCE/tools/demo/new_subject_MARY.keys" > /dev/null) ||
  { echo "FAIL: natal could not make the sample subject"; exit 1; }
# Twenty planners at twenty places, so the run lasts long enough for ESC to
# arrive while it works.
: > "$WORK/PLANNERS"
for i in $(seq 60 79); do
  awk -v w="$i" 'NR == 5 { print "N40W" w "\r"; next }
                 NR == 6 { print "5," w ".00,39.57,PLACE " w "\r"; next } { print }' \
    "$WORK/MARY.NAT" > "$WORK/M$i.NAT"
  printf 'M%s\r\n' "$i" >> "$WORK/PLANNERS"
done
printf '\367' > "$WORK/tail"
start_program motions '"$(cat tail)"'
wait_for "(part 1 of 2)"
expect_row 1 1 "Moravel"
expect_row 24 1 " If you don't want to run this program now, press \`ESC' to quit."
keys Escape
wait_for "Do you want to cancel immediately?"
expect_row 24 1 "You pressed the \`ESC' key.  Do you want to cancel immediately?"
keys n Enter
wait_for "PROGRAM-ENDED"
for f in MOTIONS N40W60.LOC N40W60.VOC M60.PLN N40W79.LOC M79.PLN; do
  [ -s "$WORK/$f" ] || { echo "FAIL: $f was not written"; exit 1; }
done
tail -c 16 "$WORK/N40W79.VOC" | grep -q "991299,0,0,0,0" || { echo "FAIL: N40W79.VOC has no end record"; exit 1; }
echo "1 passed, 0 failed"
