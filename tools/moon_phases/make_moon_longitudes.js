// Writes the reference table of the Moon's apparent geocentric ecliptic
// longitude of date through 1991, from the astronomy-engine package (an
// ephemeris independent of ours):
//
//   node make_moon_longitudes.js ../../tests/data/moon_longitudes_1991.csv
//
// One line every 6 hours of universal time, from 1990-12-31T00:00Z to
// 1992-01-02T00:00Z: the moment, YYYY-MM-DDTHH:MMZ, and the longitude in
// degrees with six decimals (light time, aberration and nutation included).
// At that spacing a four-point interpolation gives the longitude between
// the lines to far better than a thousandth of a degree. The accuracy check
// of the planner transit file times the Moon's aspects to the natal points
// with it.
'use strict';

const fs = require('fs');
const Astronomy = require('astronomy-engine');

const FIRST = Date.UTC(1990, 11, 31);
const LAST = Date.UTC(1992, 0, 2);
const STEP_MS = 6 * 3600 * 1000;

function moonLongitude(date) {
  const time = Astronomy.MakeTime(date);
  const equatorial = Astronomy.GeoVector(Astronomy.Body.Moon, time, true);
  const ecliptic = Astronomy.RotateVector(Astronomy.Rotation_EQJ_ECT(time), equatorial);
  return Astronomy.SphereFromVector(ecliptic).lon;
}

function table() {
  const lines = ['utc,longitude'];
  for (let ms = FIRST; ms <= LAST; ms += STEP_MS) {
    const date = new Date(ms);
    const stamp = date.toISOString().replace(/:\d{2}\.\d{3}Z$/, 'Z');
    lines.push(`${stamp},${moonLongitude(date).toFixed(6)}`);
  }
  return lines;
}

const output = process.argv[2];
if (!output) {
  console.error('usage: node make_moon_longitudes.js <output.csv>');
  process.exit(1);
}
fs.writeFileSync(output, table().join('\n') + '\n');
