// Astronomy engine: time scales, planets, Moon and node, Koch houses and angles.
//
// Pure computation: no files, no screen (the Chebyshev series table is built in).
// Everything `natal` (the birth moment) and `motions` (each local midnight of a place)
// need for one moment and place. Dates of 1900 to 1999 take their bodies from the
// element table and the lunar series, dates of 2000 to 2099 from the Chebyshev series
// (ephemeris_for decides).
//
// Quick start (one whole moment):
//
//   astro::Moment m = astro::compute_moment(
//       {.date = "910315", .clock = "1430", .zone = 5, .daylight_flag = 0,
//        .longitude = 75.10, .latitude = 40.43},
//       astro::Mode::natal, [&] { screen.print("."); });
//   if (m.cusp_status == astro::CuspStatus::no_koch_cusps) { ... refuse the place ... }
//   float sun = m.longitude[astro::body::sun];      // negative when retrograde
//   float cusp1 = m.cusp[1];                         // C(1) .. C(12), index 0 unused
//   double lst = m.sidereal_time;                    // local sidereal time, hours
//
// Units and conventions:
// - Angles inside the engine are double radians; results are degrees.
// - `DD.MM` numbers hold minutes in the two decimals (40.43 is 40 degrees 43 minutes).
// - Longitude of a place is positive WEST, latitude positive NORTH.
// - Zone: hours added to local standard time to give universal time (positive west).
// - Body numbers 1..14 index the result arrays directly (index 0 is unused).
// - Body longitudes are float degrees in [0, 360), stored negative when the body is
//   retrograde (bodies 1, 3..10); latitudes are float `DD.MM` with two decimals.
// - Cusps and angles are float degrees; the sidereal time is double hours.
//
// Write every number with number_text() (astro/number_text.h) so that it reads back
// to the same float or double.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

// ---------------------------------------------------------------------------
// Constants and modes

inline constexpr double pi = 3.14159265358979;  // the literal the system has always used
inline constexpr double DR = pi / 180;          // radians per degree
inline constexpr double RD = 180 / pi;          // degrees per radian

// The two programs differ in two constants; everything else is shared.
//   natal:   exact zeros in to_polar/to_rect become 1.7E-09, and the obliquity rate
//            0.0130125 is held in single precision;
//   motions: exact zeros become 1.7E-10, and the obliquity rate is double.
enum class Mode { natal, motions };

// Body numbers, as used as indices everywhere in the system.
namespace body {
inline constexpr int sun = 1;
inline constexpr int moon = 2;
inline constexpr int mercury = 3;
inline constexpr int venus = 4;
inline constexpr int mars = 5;
inline constexpr int jupiter = 6;
inline constexpr int saturn = 7;
inline constexpr int uranus = 8;
inline constexpr int neptune = 9;
inline constexpr int pluto = 10;
inline constexpr int node = 11;  // mean ascending lunar node
inline constexpr int vertex = 12;
inline constexpr int ascendant = 13;
inline constexpr int midheaven = 14;
inline constexpr int count = 14;
}  // namespace body

// Called once after each of the five intermediate Koch cusps; the caller prints its
// progress dot there. May be empty.
using ProgressDot = std::function<void()>;

// ---------------------------------------------------------------------------
// Time scales and date arithmetic

struct Date {
  int year = 1900;  // full year, 1900..2099
  int month = 1;
  int day = 1;
};

// A stored date, `YYMMDD` (the year 19YY) or `YYYYMMDD`, to numbers. A text that
// is no real date of 1900 to 2099 reads as BASIC's VAL reads it: year = "19" + the
// first two characters (the first four of an eight-character text), then two for
// the month and two for the day, each its leading digits only, 0 when there are
// none. Never fails; callers check dates before computing with them.
Date parse_date(std::string_view date);

// The stored text of the following day (shared::DateText: YYMMDD for 1900 to 1999,
// YYYYMMDD from 2000, Gregorian calendar); empty when the date is no real day.
std::string next_date(std::string_view date);

// `DD.MM` to decimal degrees or hours: 40.30 gives 40.5, -40.30 gives -40.5.
double dms_to_decimal(double dd_mm);

// Decimal degrees or hours to `DD.MM`, rounded to two decimals: 12.5 gives 12.30.
// The factor 0.6 is single precision. Minutes that round to 60 are carried into the
// degree (12.9999 gives 13.00, -12.9999 gives -13.00).
double decimal_to_dms(double decimal);

// `HHMM` clock text in decimal hours: the text read as a number, divided by 100,
// then converted from `DD.MM` ("1230" gives 12.5).
double clock_hours(std::string_view hhmm);

// Julian day number at 0h universal time of a Gregorian date (1 Jan 1900: 2415020.5).
double julian_day_0h(int year, int month, int day);

// Universal time in hours: local decimal hours + zone + daylight flag (-1 or 0).
// No day roll here; see roll_day.
double universal_hours(double local_hours, double zone, int daylight_flag);

// The day roll: a universal time above 24 (strictly) loses 24 hours and moves the
// Julian day on by one. Negative times are left as they are.
struct DayAndHours {
  double jd0;       // Julian day at 0h UT
  double ut_hours;  // universal time, hours
};
DayAndHours roll_day(double jd0, double ut_hours);

// T: Julian centuries since 1900 January 0.5, (JD0 - 2415020 + UT/24) / 36525.
double centuries_since_epoch(double jd0, double ut_hours);

// Obliquity of the ecliptic, radians: (23.452294 - 0.0130125 T) DR.
double obliquity(double t, Mode mode);

// Greenwich sidereal time in hours (not reduced to 24):
// 2400.0513 T + 6.6460656 + 0.0000254 T^2 + UT.
double sidereal_hours(double t, double ut_hours);

// Right ascension of the midheaven, radians in [0, 2 pi), for a longitude in decimal
// degrees, positive west.
double ramc(double t, double ut_hours, double longitude_degrees);

// x - floor(x / m) m: in [0, m). m is 2 pi for radians and 360 for degrees.
// (Inline: the body loop calls it often.)
inline double reduce(double x, double m) {
  return x - std::floor(x / m) * m;
}

// ---------------------------------------------------------------------------
// Coordinate helpers shared by the planets, the Moon and the houses

struct Polar {
  double radius;
  double angle;  // radians in [0, 2 pi)
};
struct Rect {
  double x;
  double y;
};
struct Vector3 {
  double x;
  double y;
  double z;
};

// (x, y) to radius and quadrant-correct angle; an exact zero y is first replaced by
// the mode's small substitute (natal 1.7E-09, motions 1.7E-10).
Polar to_polar(double x, double y, Mode mode);

// Radius and angle to (x, y); an exact zero angle is replaced by the same substitute.
Rect to_rect(double radius, double angle, Mode mode);

// Orbit-plane (x, y) to the ecliptic frame of date, given the argument of perihelion,
// node and inclination of the orbit (radians).
struct OrbitAngles {
  double perihelion;  // argument of perihelion, omega
  double node;        // longitude of the ascending node, Omega
  double inclination;
};
Vector3 rotate(double x, double y, const OrbitAngles& orbit, Mode mode);

// ---------------------------------------------------------------------------
// The element table (393 numbers) and its reader

inline constexpr std::size_t element_table_size = 393;

// Reads the element table strictly in order. compute_bodies resets it at the start of
// each moment's body loop.
class ElementReader {
 public:
  void reset() { position_ = 0; }
  double next();  // the next number of the table
  std::size_t position() const { return position_; }

 private:
  std::size_t position_ = 0;
};

// T and T^2 of one moment, formed once and shared by every polynomial.
struct TimePowers {
  double t;
  double t2;
};

// Reads the next three numbers a0, a1, a2 and returns (a0 + a1 T + a2 T^2) DR.
double read_poly(ElementReader& reader, const TimePowers& time);

// ---------------------------------------------------------------------------
// Bodies 1..11

struct MoonAndNode {
  float longitude;       // degrees [0, 360), never negative
  float latitude;        // `DD.MM`, negative south
  float node_longitude;  // mean ascending node, degrees [0, 360)
};

// The Moon from its trigonometric series and the mean lunar node. Reads no table.
MoonAndNode compute_moon(double t, double t2);

struct BodyPositions {
  // Indexed by body number 1..11 (index 0 unused). Longitudes in degrees, negative
  // for retrograde bodies; latitudes `DD.MM` (0 for the node).
  std::array<float, body::node + 1> longitude{};
  std::array<float, body::node + 1> latitude{};
};

// Sun, Moon, Mercury .. Pluto and the node, in body order. obliquity_radians is
// accepted for the calling order of the system; the positions are ecliptic of date.
BodyPositions compute_bodies(double t, double t2, double obliquity_radians, Mode mode);
// The same, reading the table through a reader of the caller (reset at the start);
// afterwards reader.position() == element_table_size.
BodyPositions compute_bodies(double t, double t2, double obliquity_radians, Mode mode,
                             ElementReader& reader);

// ---------------------------------------------------------------------------
// Angles and Koch cusps

enum class CuspStatus {
  ok,
  // |sin RAMC tan(obliquity) tan(latitude)| >= 1 (beyond about 66 degrees): the Koch
  // intermediate cusps do not exist. C(10), C(4) hold the Midheaven and its opposite,
  // C(1), C(7) the Ascendant and its opposite, the other cusps 0. The angles, the
  // sidereal time and all bodies are valid.
  no_koch_cusps,
};

struct AnglesAndCusps {
  double ramc;                   // right ascension of the midheaven, radians [0, 2 pi)
  double sidereal_time;          // local sidereal time, hours: RAMC RD / 15
  float midheaven;               // degrees [0, 360), body 14, = C(10)
  float ascendant;               // degrees [0, 360), body 13
  float vertex;                  // degrees [0, 360), body 12, always west of the meridian
  std::array<float, 13> cusp{};  // C(1)..C(12), degrees; index 0 unused
  CuspStatus status = CuspStatus::ok;
};

// Angles and the twelve Koch cusps for latitude_radians (north positive) and a
// longitude in decimal degrees (west positive). Calls progress once after each of the
// five intermediate cusps, also when they do not exist.
AnglesAndCusps compute_angles_and_cusps(double t, double t2, double ut_hours,
                                        double obliquity_radians, double latitude_radians,
                                        double longitude_degrees, Mode mode,
                                        const ProgressDot& progress = {});

// Ecliptic longitude (radians, [0, 2 pi)) of the direction of declination delta and
// right ascension alpha (radians).
double point_longitude(double delta, double alpha, double obliquity_radians, Mode mode);

// ---------------------------------------------------------------------------
// Ephemerides: the method that serves a date

// The element table and the lunar series serve the dates of 1900 to 1999 as they
// always did; Chebyshev series fitted to a modern ephemeris serve 2000 to 2099.
// Sidereal time, obliquity, houses, angles, the Vertex and the lunar node keep their
// formulas under both.
enum class Ephemeris {
  elements,  // the element table and the lunar series: dates of 1900 to 1999
  series,    // Chebyshev series: dates of 2000 to 2099
};

// The one rule that picks the method: the date of the daily record or of the birth
// decides, never the moment itself, so that a record's two midnights share a method.
Ephemeris ephemeris_for(const Date& date);

// Position of one body from the series at a Julian day of universal time.
struct SeriesPosition {
  double longitude;  // apparent geocentric ecliptic longitude of date, degrees [0, 360)
  double latitude;   // apparent geocentric ecliptic latitude of date, degrees
  double speed;      // daily motion in longitude, degrees per day (negative: retrograde)
};

// The Chebyshev series of bodies 1..10, decoded from the table file and checked.
class SeriesTable {
 public:
  struct Segment {
    std::uint32_t offset;          // first longitude coefficient in coefficients_
    std::uint8_t longitude_terms;  // degree + 1
    std::uint8_t latitude_terms;   // degree + 1, after the longitude coefficients
  };
  struct BodySeries {
    double segment_days = 0;  // length of each segment
    std::vector<Segment> segments;
  };

  // Julian days (UT) of the start and the end of the span the series cover: from
  // a few days before 1 January 2000 to a few days after the end of 2099.
  double first_jd() const { return first_jd_; }
  double last_jd() const { return last_jd_; }
  const std::string& provenance() const { return provenance_; }  // generator, fit
  std::size_t segment_count(int body) const { return bodies_[body].segments.size(); }

  // Body 1..10 at a Julian day of UT. Outside the span the nearest segment is
  // extended, which no date of 2000 to 2099 in any time zone needs.
  SeriesPosition position(int body, double jd_ut) const;

 private:
  friend SeriesTable parse_series_table(std::span<const unsigned char>, std::string_view);
  double first_jd_ = 0;
  double last_jd_ = 0;
  std::string provenance_;
  std::array<BodySeries, body::pluto + 1> bodies_{};  // by body number (index 0 unused)
  std::vector<double> coefficients_;                  // degrees
};

// A missing or damaged table file: the message names the file and what is wrong.
class SeriesTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name of the table file that is built into the engine (astro/ in the sources).
inline constexpr std::string_view series_table_file = "chebyshev_2000_2099.dat";

// Decodes a table file's bytes; checks its mark, format version, length, checksum and
// contents. Throws SeriesTableError naming file_name.
SeriesTable parse_series_table(std::span<const unsigned char> bytes, std::string_view file_name);

// The bytes of the table file as built into the engine.
std::span<const unsigned char> built_in_series_table_bytes();

// The built-in table, decoded and checked at its first use (SeriesTableError when
// it is damaged).
const SeriesTable& series_table();

// Sun, Moon, Mercury .. Pluto from the series, the mean node from its formula, at a
// Julian day of UT (jd_ut) whose centuries since the epoch are t and t2. Longitudes
// are stored negative when the daily motion is (bodies 1, 3..10), as with the table.
BodyPositions compute_bodies_from_series(double jd_ut, double t, double t2);

// ---------------------------------------------------------------------------
// One whole moment

struct MomentInput {
  std::string_view date = "000101";  // `YYMMDD` or `YYYYMMDD`
  std::string_view clock = "0000";   // `HHMM`, local civil time (motions: "0000")
  double zone = 0;                   // hours added to local standard time, west positive
  int daylight_flag = 0;             // -1 in daylight time, else 0 (natal: always 0)
  double longitude = 0;              // `DD.MM`, west positive
  double latitude = 0;               // `DD.MM`, north positive
  // The method for the bodies; empty: the one of the date (ephemeris_for). A daily
  // record that straddles the change of method passes the method of its own date.
  std::optional<Ephemeris> ephemeris = {};
};

struct Moment {
  double jd0 = 0;            // Julian day at 0h UT, after the day roll
  double ut_hours = 0;       // universal time, after the day roll
  double t = 0;              // centuries since the epoch
  double t2 = 0;             // t squared
  double obliquity = 0;      // radians
  double ramc = 0;           // radians
  double sidereal_time = 0;  // local sidereal time, hours

  // Indexed by body number 1..14 (index 0 unused): bodies 1..11 from the body loop,
  // 12 Vertex, 13 Ascendant, 14 Midheaven. Latitudes exist for bodies 1..10 only
  // (the rest are 0).
  std::array<float, body::count + 1> longitude{};
  std::array<float, body::count + 1> latitude{};
  std::array<float, 13> cusp{};  // Koch cusps C(1)..C(12), index 0 unused
  CuspStatus cusp_status = CuspStatus::ok;
  Ephemeris ephemeris = Ephemeris::elements;  // the method that gave bodies 1..10
};

// Everything for one moment and place, in the system's calling order: parse_date,
// julian_day_0h, universal_hours with the day roll, T, obliquity, angles and cusps,
// then the body loop.
Moment compute_moment(const MomentInput& input, Mode mode, const ProgressDot& progress = {});
// The same for a date given in numbers with its full year (input.date is not read).
Moment compute_moment(const Date& date, const MomentInput& input, Mode mode,
                      const ProgressDot& progress = {});

}  // namespace astro
