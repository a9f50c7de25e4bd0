// Writes tests/data/astro_reference.csv: reference positions, angles and Koch cusps for
// about a hundred moments from 1900 to 1999 at a spread of places, computed by modern
// libraries, so that the astronomy engine's test can compare against them offline.
//
//   cd tools/astro_reference && npm install && node make_reference.js
//
// Bodies: apparent geocentric ecliptic longitude and latitude of date (astronomy-engine,
// light time, aberration and nutation included); speed in longitude by a central
// difference over one day. Mean node: the standard cubic polynomial. Midheaven,
// Ascendant and Koch cusps: Swiss Ephemeris (npm package sweph). Vertex: the western
// intersection of the prime vertical with the ecliptic, computed here from the
// sidereal time and true obliquity that Swiss Ephemeris reports.
'use strict';

const fs = require('fs');
const path = require('path');
const Astronomy = require('astronomy-engine');
const sweph = require('sweph');

const OUTPUT = path.join(__dirname, '..', '..', 'tests', 'data', 'astro_reference.csv');
const MOMENTS = 100;
const TROPICAL_MOMENTS = 30;  // |latitude| below 23.5 degrees, where the Vertex needs care

// A small deterministic generator, so that the file is the same on every run.
let seed = 19900101;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
function randomInt(low, high) {
  return low + Math.floor(random() * (high - low + 1));
}

const pad2 = (n) => String(n).padStart(2, '0');

// Degrees and whole minutes as the system's DD.MM text, for example -40.30.
function ddmm(degrees, minutes) {
  const sign = degrees < 0 || (degrees === 0 && minutes < 0) ? '-' : '';
  return `${sign}${Math.abs(degrees)}.${pad2(Math.abs(minutes))}`;
}

function makeMoments() {
  const moments = [];
  for (let i = 0; i < MOMENTS; ++i) {
    const year = i === 0 ? 1900 : i === 1 ? 1999 : randomInt(1900, 1999);
    const month = i === 0 ? 1 : i === 1 ? 12 : randomInt(1, 12);
    const day = i === 0 ? 1 : i === 1 ? 31 : randomInt(1, 28);
    const hour = randomInt(0, 23);
    const minute = randomInt(0, 59);
    const lonDeg = randomInt(-179, 179);  // positive west
    const lonMin = randomInt(0, 59) * (lonDeg < 0 ? -1 : 1);
    const tropical = i < TROPICAL_MOMENTS;
    let latDeg = tropical ? randomInt(-23, 23) : randomInt(-60, 60);
    let latMin = randomInt(0, 59);
    if (i === 2 || i === 3) latDeg = latMin = 0;  // on the equator
    if (latDeg < 0) latMin = -latMin;
    if (latDeg === 0 && random() < 0.5) latMin = -latMin;
    const zone = Math.round(lonDeg / 15);  // hours to add to local time, west positive
    moments.push({year, month, day, hour, minute, lonDeg, lonMin, latDeg, latMin, zone});
  }
  return moments;
}

const BODIES = [
  ['sun', Astronomy.Body.Sun],
  ['moon', Astronomy.Body.Moon],
  ['mercury', Astronomy.Body.Mercury],
  ['venus', Astronomy.Body.Venus],
  ['mars', Astronomy.Body.Mars],
  ['jupiter', Astronomy.Body.Jupiter],
  ['saturn', Astronomy.Body.Saturn],
  ['uranus', Astronomy.Body.Uranus],
  ['neptune', Astronomy.Body.Neptune],
  ['pluto', Astronomy.Body.Pluto],
];

const J2000 = 2451545.0;

// Apparent geocentric ecliptic longitude and latitude of date, degrees.
function eclipticOfDate(body, jdUt) {
  const time = Astronomy.MakeTime(jdUt - J2000);
  const equatorial = Astronomy.GeoVector(body, time, true);
  const ecliptic = Astronomy.RotateVector(Astronomy.Rotation_EQJ_ECT(time), equatorial);
  const sphere = Astronomy.SphereFromVector(ecliptic);
  return {lon: sphere.lon, lat: sphere.lat};
}

function speedInLongitude(body, jdUt) {
  const before = eclipticOfDate(body, jdUt - 0.5).lon;
  const after = eclipticOfDate(body, jdUt + 0.5).lon;
  let delta = after - before;
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;  // degrees per day
}

// Mean longitude of the ascending lunar node, degrees (T in centuries from J2000).
function meanNode(jdUt) {
  const t = (jdUt - J2000) / 36525;
  const node = 125.0445479 - 1934.1362891 * t + 0.0020754 * t * t + (t * t * t) / 467441 -
      (t * t * t * t) / 60616000;
  return ((node % 360) + 360) % 360;
}

// The ecliptic point on the prime vertical west of the meridian.
function vertex(armcDeg, latitudeDeg, obliquityDeg) {
  const r = Math.PI / 180;
  const armc = armcDeg * r;
  const phi = latitudeDeg * r;
  const eps = obliquityDeg * r;
  // North component of the ecliptic point (cos l, sin l cos e, sin l sin e) is zero.
  const lambda = Math.atan2(Math.sin(phi) * Math.cos(armc),
                            Math.cos(phi) * Math.sin(eps) -
                                Math.sin(phi) * Math.sin(armc) * Math.cos(eps));
  for (const candidate of [lambda, lambda + Math.PI]) {
    const east = -Math.sin(armc) * Math.cos(candidate) +
        Math.cos(armc) * Math.sin(candidate) * Math.cos(eps);
    if (east <= 0) return ((candidate / r) % 360 + 360) % 360;
  }
  throw new Error('no western intersection');
}

const fixed = (x) => x.toFixed(6);

function main() {
  const header = ['date', 'clock', 'zone', 'longitude', 'latitude', 'jd_ut'];
  for (const [name] of BODIES) header.push(`${name}_lon`, `${name}_lat`, `${name}_speed`);
  header.push('node_lon', 'midheaven', 'ascendant', 'vertex');
  for (let c = 1; c <= 12; ++c) header.push(`cusp${c}`);
  const lines = [header.join(',')];

  for (const m of makeMoments()) {
    const utHours = m.hour + m.minute / 60 + m.zone;
    const jdUt = Date.UTC(m.year, m.month - 1, m.day) / 86400000 + 2440587.5 + utHours / 24;
    const lonEast = -(Math.abs(m.lonDeg) + Math.abs(m.lonMin) / 60) * Math.sign(m.lonDeg || m.lonMin);
    const latDeg = (Math.abs(m.latDeg) + Math.abs(m.latMin) / 60) *
        (m.latDeg < 0 || (m.latDeg === 0 && m.latMin < 0) ? -1 : 1);

    const row = [
      `${pad2(m.year % 100)}${pad2(m.month)}${pad2(m.day)}`,
      `${pad2(m.hour)}${pad2(m.minute)}`,
      String(m.zone),
      ddmm(m.lonDeg, m.lonMin),
      ddmm(m.latDeg, m.latMin),
      jdUt.toFixed(8),
    ];
    for (const [, body] of BODIES) {
      const position = eclipticOfDate(body, jdUt);
      row.push(fixed(position.lon), fixed(position.lat), fixed(speedInLongitude(body, jdUt)));
    }
    row.push(fixed(meanNode(jdUt)));

    const houses = sweph.houses(jdUt, latDeg, lonEast, 'K');
    const nutation = sweph.calc_ut(jdUt, sweph.constants.SE_ECL_NUT, 0).data;
    const [ascendant, midheaven, armc] = houses.data.points;
    row.push(fixed(midheaven), fixed(ascendant), fixed(vertex(armc, latDeg, nutation[0])));
    for (const cusp of houses.data.houses) row.push(fixed(cusp));
    lines.push(row.join(','));
  }
  fs.writeFileSync(OUTPUT, lines.join('\n') + '\n');
  console.log(`wrote ${lines.length - 1} moments to ${OUTPUT}`);
}

main();
