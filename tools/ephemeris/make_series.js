// Fits the Chebyshev series from which the astronomy engine takes the Sun, the Moon and
// Mercury to Pluto for the years 2000 to 2099, and writes
//
//   astro/chebyshev_2000_2099.dat      the series, built into the engine
//   tests/data/series_reference.csv    reference positions at a few hundred moments
//
//   cd tools/ephemeris && npm ci && node make_series.js
//   node make_series.js --moments 10000 FILE   (only a table of N random moments)
//   node make_series.js moon pluto             (only fits and reports those bodies)
//
// The positions come from Swiss Ephemeris (npm package sweph) in its built-in Moshier
// mode, evaluated at universal time (calc_ut), so that the difference between universal
// and terrestrial time is part of the series: apparent geocentric ecliptic longitude and
// latitude of date (light time, aberration and nutation included), in degrees.
//
// Each body's time span is cut into equal segments; on each segment longitude and
// latitude are Chebyshev series in the segment's time, each truncated to the lowest
// degree whose error stays below the fit target. The segment length of each body is
// the candidate that gives the smallest file. Every fitted segment is then checked
// against the generator between its nodes.
//
// File layout (numbers little-endian):
//   header   8 bytes "MRVEPHEM", u16 format version, u16 body count,
//            u32 payload length, u32 CRC-32 of the payload
//   payload  f64 first and f64 last Julian day (UT) of the span, f64 quantum (degrees),
//            u8 length and text of the provenance line, then for each body:
//            u8 body number, u32 segment count, and for each segment
//            u8 longitude degree, u8 latitude degree, the longitude coefficients then
//            the latitude coefficients, each a zigzag LEB128 integer of quanta.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const sweph = require('sweph');

const ROOT = path.join(__dirname, '..', '..');
const SERIES_FILE = path.join(ROOT, 'astro', 'chebyshev_2000_2099.dat');
const REFERENCE_FILE = path.join(ROOT, 'tests', 'data', 'series_reference.csv');

const FORMAT_VERSION = 1;
// The span: 1 January 2000 0h UT to the end of 2099 with three days either side, so
// that local midnights and birth times in any time zone fall inside.
const FIRST_JD = 2451541.5;  // 1999 December 28, 0h UT
const LAST_JD = 2488072.5;   // 2100 January 4, 0h UT
const QUANTUM = 1e-6;        // degrees per stored unit of a coefficient
const TARGET = 0.008 / 60;   // degrees: the fit target, below the promised 0.01 arcminute
const ACCEPTED = 0.009 / 60; // degrees: what every checked value must meet, a margin below
                             // the promised 0.01 arcminute for the moments between checks
const FIT_DEGREE = 32;       // degree of the first fit, truncated afterwards
const CHECK_SPACING = 1;    // days between the checked moments, at most

// Without the light deflection by the Sun: it reaches 0.03 arcminute only within a degree of
// the Sun, and its narrow peak at each conjunction would cost many coefficients.
const FLAGS = sweph.constants.SEFLG_MOSEPH | sweph.constants.SEFLG_NOGDEFL;

// Engine body number, name, Swiss Ephemeris body, candidate segment lengths (days).
const BODIES = [
  [1, 'sun', sweph.constants.SE_SUN, [8, 16, 24, 32, 48, 64]],
  [2, 'moon', sweph.constants.SE_MOON, [2, 3, 4, 5, 6, 8]],
  [3, 'mercury', sweph.constants.SE_MERCURY, [4, 6, 8, 12, 16]],
  [4, 'venus', sweph.constants.SE_VENUS, [8, 12, 16, 24, 32, 48]],
  [5, 'mars', sweph.constants.SE_MARS, [8, 16, 24, 32, 48, 64]],
  [6, 'jupiter', sweph.constants.SE_JUPITER, [32, 64, 96, 128, 192]],
  [7, 'saturn', sweph.constants.SE_SATURN, [32, 64, 96, 128, 192, 256]],
  [8, 'uranus', sweph.constants.SE_URANUS, [64, 96, 128, 192, 256]],
  [9, 'neptune', sweph.constants.SE_NEPTUNE, [64, 96, 128, 192, 256]],
  [10, 'pluto', sweph.constants.SE_PLUTO, [64, 96, 128, 192, 256]],
];

// Longitude, latitude and speed in longitude (degrees, degrees per day) at a Julian day UT.
function position(sweBody, jdUt, withSpeed = false) {
  const flags = withSpeed ? FLAGS | sweph.constants.SEFLG_SPEED : FLAGS;
  const result = sweph.calc_ut(jdUt, sweBody, flags);
  if (result.flag < 0 || (result.flag & sweph.constants.SEFLG_MOSEPH) === 0) {
    throw new Error(`calc_ut failed at ${jdUt}: ${result.error}`);
  }
  return {lon: result.data[0], lat: result.data[1], speed: result.data[3]};
}

// Coefficients c0..cn of the interpolating series at the n + 1 Chebyshev nodes, with
// f(x) = sum ck Tk(x) (c0 not halved).
function chebyshevFit(values) {
  const count = values.length;
  const coefficients = [];
  for (let k = 0; k < count; ++k) {
    let sum = 0;
    for (let j = 0; j < count; ++j) sum += values[j] * Math.cos((Math.PI * k * (j + 0.5)) / count);
    coefficients.push(((k === 0 ? 1 : 2) / count) * sum);
  }
  return coefficients;
}

function chebyshevValue(coefficients, x) {
  let previous = 1;
  let current = x;
  let sum = coefficients[0];
  for (let k = 1; k < coefficients.length; ++k) {
    sum += coefficients[k] * current;
    const next = 2 * x * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

const node = (j, count) => Math.cos((Math.PI * (j + 0.5)) / count);

// Lowest degree whose truncated series stays within the target of the full one (with the
// quantization of the kept coefficients), measured on a dense grid. A bound from the
// dropped coefficients alone would be far too cautious for the monthly wobble of the
// Earth about the Earth-Moon barycentre, which spreads small terms over every degree.
function truncatedDegree(coefficients) {
  const degree = coefficients.length - 1;
  const grid = 4 * (degree + 1);
  const tails = new Array(degree + 1).fill(0);  // largest |sum of terms above n| per n
  for (let i = 0; i <= grid; ++i) {
    const x = -Math.cos((Math.PI * i) / grid);
    const t = [1, x];
    for (let k = 2; k <= degree; ++k) t.push(2 * x * t[k - 1] - t[k - 2]);
    let tail = 0;
    for (let n = degree - 1; n >= 0; --n) {
      tail += coefficients[n + 1] * t[n + 1];
      tails[n] = Math.max(tails[n], Math.abs(tail));
    }
  }
  for (let n = 1; n < degree; ++n) {
    if (tails[n] + ((n + 1) * QUANTUM) / 2 <= TARGET) return n;
  }
  return degree;
}

const quantize = (c) => Math.round(c / QUANTUM);

function varintLength(value) {
  let v = value >= 0 ? 2 * value : -2 * value - 1;
  let bytes = 1;
  while (v >= 128) {
    v = Math.floor(v / 128);
    ++bytes;
  }
  return bytes;
}

// One segment fitted at the high degree and truncated: quantized coefficients.
function fitSegment(sweBody, first, length) {
  const count = FIT_DEGREE + 1;
  const lon = [];
  const lat = [];
  // Nodes in time order (x rising), so that the longitude unwraps step by step.
  for (let j = count - 1; j >= 0; --j) {
    const p = position(sweBody, first + ((node(j, count) + 1) / 2) * length);
    if (lon.length > 0) {
      const before = lon[lon.length - 1];
      p.lon += 360 * Math.round((before - p.lon) / 360);
    }
    lon.push(p.lon);
    lat.push(p.lat);
  }
  lon.reverse();
  lat.reverse();
  const lonFit = chebyshevFit(lon);
  lonFit[0] -= 360 * Math.floor(lonFit[0] / 360);
  const latFit = chebyshevFit(lat);
  const cut = (fit) => fit.slice(0, truncatedDegree(fit) + 1).map(quantize);
  return {lon: cut(lonFit), lat: cut(latFit)};
}

function segmentBytes(segment) {
  let bytes = 2;
  for (const c of segment.lon) bytes += varintLength(c);
  for (const c of segment.lat) bytes += varintLength(c);
  return bytes;
}

function fitBody(sweBody, segmentDays) {
  const count = Math.round((LAST_JD - FIRST_JD) / segmentDays);
  const length = (LAST_JD - FIRST_JD) / count;
  const segments = [];
  let bytes = 5;
  for (let s = 0; s < count; ++s) {
    const segment = fitSegment(sweBody, FIRST_JD + s * length, length);
    if (segment.lon.length >= FIT_DEGREE || segment.lat.length >= FIT_DEGREE) return null;
    segments.push(segment);
    bytes += segmentBytes(segment);
  }
  return {count, length, segments, bytes};
}

const lonError = (a, b) => {
  const d = Math.abs(a - b) % 360;
  return Math.min(d, 360 - d);
};

// Largest error of the stored series against the generator, between and at the nodes.
function checkBody(sweBody, fit) {
  let largest = 0;
  for (let s = 0; s < fit.count; ++s) {
    const segment = fit.segments[s];
    const lon = segment.lon.map((c) => c * QUANTUM);
    const lat = segment.lat.map((c) => c * QUANTUM);
    const checks = Math.max(12, Math.ceil(fit.length / CHECK_SPACING));
    for (let i = 0; i <= checks; ++i) {
      const x = -1 + (2 * i) / checks;
      const p = position(sweBody, FIRST_JD + (s + (x + 1) / 2) * fit.length);
      largest = Math.max(largest, lonError(chebyshevValue(lon, x), p.lon),
                         Math.abs(chebyshevValue(lat, x) - p.lat));
    }
  }
  return largest;
}

class ByteWriter {
  constructor() {
    this.bytes = [];
  }
  u8(v) {
    this.bytes.push(v & 0xff);
  }
  u16(v) {
    this.u8(v);
    this.u8(v >>> 8);
  }
  u32(v) {
    for (let i = 0; i < 4; ++i) this.u8(v >>> (8 * i));
  }
  f64(v) {
    const buffer = Buffer.alloc(8);
    buffer.writeDoubleLE(v);
    for (const b of buffer) this.u8(b);
  }
  varint(value) {
    let v = value >= 0 ? 2 * value : -2 * value - 1;
    while (v >= 128) {
      this.u8((v % 128) + 128);
      v = Math.floor(v / 128);
    }
    this.u8(v);
  }
  buffer() {
    return Buffer.from(this.bytes);
  }
}

function writeSeries(fits) {
  const payload = new ByteWriter();
  payload.f64(FIRST_JD);
  payload.f64(LAST_JD);
  payload.f64(QUANTUM);
  const provenance = `Swiss Ephemeris ${sweph.version()} Moshier, calc_ut, ` +
      `apparent ecliptic of date, fitted to ${(TARGET * 60).toFixed(3)} arcminute`;
  payload.u8(provenance.length);
  for (const ch of provenance) payload.u8(ch.charCodeAt(0));
  for (const {number, fit} of fits) {
    payload.u8(number);
    payload.u32(fit.count);
    for (const segment of fit.segments) {
      payload.u8(segment.lon.length - 1);
      payload.u8(segment.lat.length - 1);
      for (const c of segment.lon) payload.varint(c);
      for (const c of segment.lat) payload.varint(c);
    }
  }
  const body = payload.buffer();
  const header = new ByteWriter();
  for (const ch of 'MRVEPHEM') header.u8(ch.charCodeAt(0));
  header.u16(FORMAT_VERSION);
  header.u16(fits.length);
  header.u32(body.length);
  header.u32(zlib.crc32(body));
  const file = Buffer.concat([header.buffer(), body]);
  fs.writeFileSync(SERIES_FILE, file);
  return file.length;
}

// A small deterministic generator, so that a table is the same on every run.
function makeRandom(seed) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

const pad = (n, width = 2) => String(n).padStart(width, '0');

// Moments as the engine receives them (date, clock, zone, place) and their Julian day.
function makeMoments(count, seed) {
  const random = makeRandom(seed);
  const randomInt = (low, high) => low + Math.floor(random() * (high - low + 1));
  const moments = [
    // The ends of the years, also where the time zone carries them out of the century.
    {year: 2000, month: 1, day: 1, hour: 0, minute: 0, zone: 0},
    {year: 2000, month: 1, day: 1, hour: 0, minute: 0, zone: -12},
    {year: 2099, month: 12, day: 31, hour: 23, minute: 59, zone: 0},
    {year: 2099, month: 12, day: 31, hour: 23, minute: 59, zone: 12},
  ];
  while (moments.length < count) {
    moments.push({
      year: randomInt(2000, 2099),
      month: randomInt(1, 12),
      day: randomInt(1, 28),
      hour: randomInt(0, 23),
      minute: randomInt(0, 59),
      zone: randomInt(-12, 12),
    });
  }
  return moments.map((m) => {
    const lonDeg = randomInt(-179, 179);
    const latDeg = randomInt(-60, 60);
    const utHours = m.hour + m.minute / 60 + m.zone;
    const jd0 = Date.UTC(m.year, m.month - 1, m.day) / 86400000 + 2440587.5;
    return {
      ...m,
      longitude: `${lonDeg}.${pad(randomInt(0, 59))}`,
      latitude: `${latDeg}.${pad(randomInt(0, 59))}`,
      jdUt: jd0 + utHours / 24,
    };
  });
}

function writeMoments(file, count, seed) {
  const header = ['date', 'clock', 'zone', 'longitude', 'latitude', 'jd_ut'];
  for (const [, name] of BODIES) header.push(`${name}_lon`, `${name}_lat`, `${name}_speed`);
  const lines = [header.join(',')];
  for (const m of makeMoments(count, seed)) {
    const row = [`${m.year}${pad(m.month)}${pad(m.day)}`, `${pad(m.hour)}${pad(m.minute)}`,
                 String(m.zone), m.longitude, m.latitude, m.jdUt.toFixed(8)];
    for (const [, , sweBody] of BODIES) {
      const p = position(sweBody, Number(m.jdUt.toFixed(8)), true);
      row.push(p.lon.toFixed(7), p.lat.toFixed(7), p.speed.toFixed(7));
    }
    lines.push(row.join(','));
  }
  fs.writeFileSync(file, lines.join('\n') + '\n');
  console.log(`wrote ${count} moments to ${file}`);
}

function main() {
  const args = process.argv.slice(2);
  if (args[0] === '--moments') {
    writeMoments(args[2], Number(args[1]), 20260101);
    return;
  }
  const only = args.length > 0 ? new Set(args) : null;
  const fits = [];
  for (const [number, name, sweBody, candidates] of BODIES) {
    if (only && !only.has(name)) continue;
    let best = null;
    for (const days of candidates) {
      const fit = fitBody(sweBody, days);
      const error = fit ? checkBody(sweBody, fit) : Infinity;
      console.log(`  ${name} ${days} days: ` +
                  (fit ? `${fit.bytes} bytes, largest error ${(error * 60).toFixed(5)}'` :
                         'degree too high'));
      if (error <= ACCEPTED && (!best || fit.bytes < best.bytes)) best = {...fit, error};
    }
    if (!best) throw new Error(`${name}: no segment length meets the promised accuracy`);
    const degrees = best.segments.map((s) => s.lon.length - 1);
    console.log(`${name}: ${best.count} segments of ${best.length.toFixed(3)} days, ` +
                `longitude degree up to ${Math.max(...degrees)}, ${best.bytes} bytes, ` +
                `largest error ${(best.error * 60).toFixed(5)} arcminute`);
    fits.push({number, fit: best});
  }
  if (only) return;
  console.log(`wrote ${writeSeries(fits)} bytes to ${SERIES_FILE}`);
  writeMoments(REFERENCE_FILE, 400, 20000101);
}

main();
