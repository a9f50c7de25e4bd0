// Sun and planets from the element table: Kepler orbits, perturbations of the outer
// planets, geocentric positions, light time and nutation.
#include <cmath>

#include "astro/astronomy.h"

namespace astro {
namespace {

// How many perturbation series follow a body's elements in the table and how many
// terms each has. The table itself does not say; the counts belong to the program.
struct SeriesLayout {
  int series = 0;         // 0 (none), 2 (Jupiter) or 3
  int terms_1_and_2 = 0;  // terms of series 1 and of series 2
  int terms_3 = 0;        // terms of series 3
};
constexpr SeriesLayout series_layout[body::pluto + 1] = {
    {},                                               // (no body 0)
    {.series = 0},                                    // Sun
    {.series = 0},                                    // Moon (not in the table)
    {.series = 0},                                    // Mercury
    {.series = 0},                                    // Venus
    {.series = 0},                                    // Mars
    {.series = 2, .terms_1_and_2 = 11},               // Jupiter
    {.series = 3, .terms_1_and_2 = 5, .terms_3 = 4},  // Saturn
    {.series = 3, .terms_1_and_2 = 4, .terms_3 = 3},  // Uranus
    {.series = 3, .terms_1_and_2 = 4, .terms_3 = 3},  // Neptune
    {.series = 3, .terms_1_and_2 = 4, .terms_3 = 3},  // Pluto
};

constexpr double gauss_constant = 0.01720209f;    // radians per day at 1 AU, single
constexpr double light_days_per_au = 0.0057683f;  // light time for 1 AU, days, single
constexpr double latitude_fold = 0.35f;           // radians; above it an angle is south

// What body 1 leaves behind for the bodies after it.
struct EarthState {
  Vector3 position{};      // heliocentric position of the Earth, AU
  Vector3 sun_velocity{};  // geocentric velocity of the Sun, AU per day
};

// Nutation in longitude, degrees: the same for every body of the moment.
double nutation_in_longitude(double t) {
  const double node = reduce(259.18328 - 1934.1419 * t, 360);
  const double sun = reduce(static_cast<double>(36000.76f) * t + 279.69668, 360);
  return (-(static_cast<double>(17.2327f) + static_cast<double>(0.01737f) * t) *
              std::sin(node * DR) -
          static_cast<double>(1.273f) * std::sin(2 * sun * DR)) /
         3600;
}

// Kepler's equation by a fixed five-step iteration, as the system always did.
double eccentric_anomaly(double mean_anomaly, double e) {
  double anomaly = mean_anomaly;
  for (int step = 0; step < 5; ++step) anomaly = mean_anomaly + e * std::sin(anomaly);
  return anomaly;
}

// Value of one perturbation series in AU (b0 + b1 T + b2 T^2 + sum A cos(F T + P)).
double series_value(ElementReader& reader, const TimePowers& time, int terms) {
  const double base = read_poly(reader, time);
  double sum = 0;
  for (int term = 0; term < terms; ++term) {
    const double amplitude = reader.next();
    const double frequency = reader.next();
    const double phase = reader.next();
    sum += std::cos((frequency * time.t + phase) * DR) * amplitude * DR;
  }
  return (base + sum) * RD;
}

// The outer planets' perturbations: series 1 goes to Y, series 2 to X, series 3 to Z.
void add_perturbations(int b, ElementReader& reader, const TimePowers& time, Vector3& p) {
  const SeriesLayout& layout = series_layout[b];
  if (layout.series == 0) return;
  const double to_y = series_value(reader, time, layout.terms_1_and_2);
  const double to_x = series_value(reader, time, layout.terms_1_and_2);
  const double to_z = layout.series == 3 ? series_value(reader, time, layout.terms_3) : 0;
  p.x += to_x;
  p.y += to_y;
  p.z += to_z;
}

// Angular speed in longitude, radians per day, of position p moving with velocity v.
double angular_speed(const Vector3& p, const Vector3& v) {
  return (p.x * v.y - p.y * v.x) / (p.x * p.x + p.y * p.y);
}

struct Position {
  float longitude;  // degrees, negative when retrograde
  float latitude;   // `DD.MM`
};

// Body 1 (from the Earth's orbit) or one of bodies 3..10.
Position table_body(int b, ElementReader& reader, const TimePowers& time, double nutation,
                    EarthState& earth, Mode mode) {
  const double mean_anomaly = reduce(read_poly(reader, time), 2 * pi);
  const double e = read_poly(reader, time) * RD;  // eccentricity: no unit change
  const double anomaly = eccentric_anomaly(mean_anomaly, e);
  const double sin_anomaly = std::sin(anomaly);
  const double cos_anomaly = std::cos(anomaly);
  const double a = reader.next();

  // Velocity in the orbit plane, AU per day.
  const double anomaly_rate = gauss_constant / ((1 - e * cos_anomaly) * std::pow(a, 1.5));
  const double vx = -a * sin_anomaly * anomaly_rate;
  const double vy = std::sqrt(1 - e * e) * cos_anomaly * a * anomaly_rate;

  OrbitAngles orbit{};
  orbit.perihelion = read_poly(reader, time);
  orbit.node = read_poly(reader, time);
  orbit.inclination = read_poly(reader, time);

  const Vector3 velocity = rotate(vx, vy, orbit, mode);
  Vector3 geocentric_velocity{};
  if (b == body::sun) {
    earth.sun_velocity = {-velocity.x, -velocity.y, -velocity.z};
  } else {
    geocentric_velocity = {velocity.x + earth.sun_velocity.x, velocity.y + earth.sun_velocity.y,
                           velocity.z + earth.sun_velocity.z};
  }

  const double x = (cos_anomaly - e) * a;
  const double y = sin_anomaly * std::sqrt(1 - e * e) * a;
  Vector3 p = rotate(x, y, orbit, mode);
  add_perturbations(b, reader, time, p);

  double speed = angular_speed(p, velocity);
  if (b == body::sun) {
    earth.position = p;
  } else {
    p = {p.x - earth.position.x, p.y - earth.position.y, p.z - earth.position.z};
    speed = angular_speed(p, geocentric_velocity);
  }

  // Light time (for the Sun the annual aberration), degrees.
  const double light_time =
      std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) * light_days_per_au * speed * RD;

  const Polar ecliptic = to_polar(p.x, p.y, mode);
  double longitude = ecliptic.angle * RD + (nutation - light_time);
  if (b == body::sun) longitude += 180;  // the Sun is opposite the Earth
  longitude = reduce(longitude, 360);

  double latitude = to_polar(ecliptic.radius, p.z, mode).angle;
  if (latitude > latitude_fold) latitude -= 2 * pi;

  const float stored = static_cast<float>(longitude);
  return {.longitude = speed < 0 ? -stored : stored,
          .latitude = static_cast<float>(decimal_to_dms(latitude * RD))};
}

}  // namespace

BodyPositions compute_bodies(double t, double t2, double obliquity_radians, Mode mode,
                             ElementReader& reader) {
  static_cast<void>(obliquity_radians);  // positions are ecliptic of date
  const TimePowers time{.t = t, .t2 = t2};
  const double nutation = nutation_in_longitude(t);
  EarthState earth;
  BodyPositions result;
  reader.reset();
  for (int b = body::sun; b <= body::pluto; ++b) {
    if (b == body::moon) {
      const MoonAndNode moon = compute_moon(t, t2);
      result.longitude[body::moon] = moon.longitude;
      result.latitude[body::moon] = moon.latitude;
      result.longitude[body::node] = moon.node_longitude;
      continue;
    }
    const Position position = table_body(b, reader, time, nutation, earth, mode);
    result.longitude[b] = position.longitude;
    result.latitude[b] = position.latitude;
  }
  return result;
}

BodyPositions compute_bodies(double t, double t2, double obliquity_radians, Mode mode) {
  ElementReader reader;
  return compute_bodies(t, t2, obliquity_radians, mode, reader);
}

}  // namespace astro
