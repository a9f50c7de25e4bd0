#!/bin/sh
# Runs the suite on the bundled sample data in a scratch directory, the way
# the menu program would: natal for each sample subject (keys from a script),
# then motions over the planners list.
set -e
BUILD="$(cd "$1" && pwd)"
ROOT="$(pwd)"
DEMO="$ROOT/demo"
MARKER="$(printf '\367')"

rm -rf "$DEMO"
mkdir -p "$DEMO"
cd "$DEMO"
cp "$ROOT/data/HOLIDAYS.DAT" .
for f in "$ROOT"/data/forms/*.FRM "$BUILD"/data/*.DBP "$BUILD"/data/*.DBS; do
  [ -f "$f" ] && cp "$f" .
done
[ -f "$ROOT/data/CITIES.DAT" ] && cp "$ROOT/data/CITIES.DAT" .
# Installation options as the menu program writes them: no program directory.
# The program directory is written DOS style, as the menu program writes it.
printf '/E:%s\\\r\n/Z:ZIP\r\n/A:PLANNERS\r\n' "$(printf '%s' "$BUILD" | tr / '\\')" > MORAVEL.OPT

echo "== natal: the sample subjects"
for keys in "$ROOT"/tools/demo/*.keys; do
  [ -f "$keys" ] || continue
  name="$(basename "$keys" .keys)"; name="${name#new_subject_}"
  "$BUILD/natal" "$MARKER$name" < "$keys" > "natal-$name.screen" || {
    echo "natal failed for $name; its last screen:"; cat "natal-$name.screen"; exit 1; }
  echo "   $name.NAT: $(wc -l < "$name.NAT") lines (last screen in natal-$name.screen)"
  echo "$name" >> PLANNERS.TXT
done

if [ -f PLANNERS.TXT ]; then
  # The planners list in the suite's line form.
  sed 's/$/\r/' PLANNERS.TXT > PLANNERS && rm PLANNERS.TXT
  echo "== motions: place files and planner transit files"
  "$BUILD/motions" "$MARKER" < /dev/null > motions.screen || {
    echo "motions failed; its last screen:"; cat motions.screen; exit 1; }
  ls *.LOC *.VOC *.PLN 2>/dev/null | sed 's/^/   /'
  echo "   (last screen in motions.screen)"

  echo "== builder: planner files and forecast reports into PLANNERS.ZIP"
  # Any key but y answers a rebuild question with no; the demo starts empty.
  # It ends by starting the menu program, which ends at once on the marker.
  "$BUILD/builder" "$MARKER" < /dev/null > builder.screen ||
    grep -q "I could not start program MORAVEL" builder.screen || {
    echo "builder failed; its last screen:"; cat builder.screen; exit 1; }
  if [ -f PLANNERS.ZIP ]; then
    unzip -l PLANNERS.ZIP | sed 's/^/   /'
  fi
  echo "   (last screen in builder.screen)"

  # The print program: every archived planner file and report as PDF.
  sh "$ROOT/tools/demo-print.sh" "$BUILD" "$DEMO"
fi

# The same road through the menu program, as a new user takes it.
sh "$ROOT/tools/demo-menu.sh" "$BUILD"

echo
echo "The results are in $DEMO: the planners in PLANNERS.ZIP (unzip -l to list"
echo "them) and as PDF files (MARY-B01.pdf ...), with a PNG preview of a day spread;"
echo "the same road taken through the menu program in $DEMO/menu."
