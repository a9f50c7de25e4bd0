#!/bin/bash
# seeds.sh NAME OUTDIR SOURCE_DIR [BINARY_DIR]: puts the seed corpus of the
# fuzz target NAME into OUTDIR, from the suite's sample and shipped files
# and the hand-made seeds under fuzz/seeds/NAME/. BINARY_DIR is a build
# tree whose data/ holds the compiled implications databases, when there is
# one.
set -eu
name="$1" out="$2" src="$3" bin="${4:-}"
mkdir -p "$out"
samples="$src/tests/data/samples"
motions="$src/tests/golden/motions_e2e"
copy() { for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/" || true; done; }
separator=$'\n=====\n'
case "$name" in
  subject_record) copy "$samples"/*.NAT ;;
  natals)
    # NATALS as the entry part writes it: the record's name, then its data block.
    { printf 'MARY.NAT\r\n'; head -n 17 "$samples/MARY.NAT"; } > "$out/NATALS" ;;
  holidays) copy "$src"/data/HOLIDAYS.DAT ;;
  city_list) copy "$src"/data/CITIES.DAT ;;
  place_list) copy "$motions"/MOTIONS ;;
  daily_place) copy "$motions"/N40W75.LOC ;;
  lunar_events) copy "$motions"/*.VOC ;;
  planner_transit) copy "$motions"/*.PLN ;;
  builder_run) copy "$motions"/MARY.PLN ;;
  form) copy "$src"/data/forms/*.FRM ;;
  key_script) copy "$samples"/*.keys ;;
  planner_file | planner_archive)
    # A planner file of one page: 74 lines of 50 characters and CR LF, with
    # box codes, glyph codes and bytes of the printer's set.
    page="$out/MARY.B07"
    for n in $(seq 74); do
      case $n in
        1) printf '\332%s\277\r\n' "$(printf '%*s' 48 '' | tr ' ' '\304')" ;;
        2) printf '\263 Mary Sample          July 1991 \250\340\354\377            \263\r\n' ;;
        74) printf '\300%s\331\r\n' "$(printf '%*s' 48 '' | tr ' ' '\304')" ;;
        *) printf '\263%-48s\263\r\n' " line $n" ;;
      esac
    done > "$page"
    if [ "$name" = planner_archive ]; then
      # The archiver kind byte (even: ZIP), then the archive.
      (cd "$out" && zip -q -j PLANNERS.ZIP MARY.B07 && { printf '\0'; cat PLANNERS.ZIP; } > zip &&
        rm PLANNERS.ZIP MARY.B07)
    fi ;;
  implications)
    # The two files of a database in one input, split by the separator line.
    for dbp in "$src"/data/*.DBP ${bin:+"$bin"/data/*.DBP}; do
      [ -f "$dbp" ] || continue
      { cat "$dbp"; printf '%s' "$separator"; cat "${dbp%.DBP}.DBS"; } > "$out/$(basename "${dbp%.DBP}")"
    done ;;
esac
[ -d "$src/fuzz/seeds/$name" ] && cp "$src/fuzz/seeds/$name"/* "$out/"
# libFuzzer needs at least one input to start from.
[ -n "$(ls -A "$out")" ] || printf '\n' > "$out/empty"
