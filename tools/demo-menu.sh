#!/bin/sh
# A new user's road through the menu program, driven by one key script
# (tools/demo/menu/road.keys): MORAVEL started in an empty planner directory
# sets it up from the installed data, takes two new subjects through natal,
# computes their planners with motions, builds them with builder and prints
# MARY's with the print program, then quits. Each program the menu starts
# reads on in the same script from where the menu stopped.
set -e
BUILD="$(cd "$1" && pwd)"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
ROAD="$ROOT/demo/menu"

rm -rf "$ROAD"
mkdir -p "$ROAD"
cd "$ROAD"
echo "== MORAVEL: the whole road from the menu (keys in tools/demo/menu/road.keys)"
# Standard output holds the last screen of every program, the menu's last.
"$BUILD/MORAVEL" < "$ROOT/tools/demo/menu/road.keys" > screens.txt 2> errors.txt || {
  echo "the menu run failed: $(cat errors.txt); its screens are in $ROAD/screens.txt"; exit 1; }
for file in *; do
  case "$file" in screens.txt|errors.txt) continue ;; esac
  echo "   $file"
done
echo "   (the last screen of each program in screens.txt)"
