// Writes the reference table of the Moon's true phases of a year (1991 unless
// given), universal time, from the astronomy-engine package (an ephemeris
// independent of ours):
//
//   node make_moon_phases.js ../../tests/data/moon_phases_1991.csv
//   node make_moon_phases.js ../../tests/data/moon_phases_2027.csv 2027
//
// One line per phase: the phase symbol of the lunar event file ("0" new
// moon, ")" first quarter, "@" full moon, "(" last quarter) and the moment,
// YYYY-MM-DDTHH:MM:SSZ, rounded to the second. The accuracy check of the
// lunar events compares the new and full moons of a year of VOC output with
// these times.
'use strict';

const fs = require('fs');
const Astronomy = require('astronomy-engine');

const PHASE_SYMBOLS = ['0', ')', '@', '('];  // by astronomy-engine quarter 0..3

function isoSeconds(date) {
  const rounded = new Date(Math.round(date.getTime() / 1000) * 1000);
  return rounded.toISOString().replace(/\.\d{3}Z$/, 'Z');
}

function phasesOfYear(year) {
  const start = new Date(Date.UTC(year, 0, 1));
  const end = new Date(Date.UTC(year + 1, 0, 1));
  const lines = ['phase,utc'];
  for (let q = Astronomy.SearchMoonQuarter(start); q.time.date < end;
       q = Astronomy.NextMoonQuarter(q)) {
    lines.push(`${PHASE_SYMBOLS[q.quarter]},${isoSeconds(q.time.date)}`);
  }
  return lines;
}

const output = process.argv[2];
if (!output) {
  console.error('usage: node make_moon_phases.js <output.csv> [year]');
  process.exit(1);
}
fs.writeFileSync(output, phasesOfYear(Number(process.argv[3] || 1991)).join('\n') + '\n');
