// Midheaven, Ascendant, Vertex and the twelve Koch house cusps.
#include <cmath>

#include "astro/astronomy.h"

namespace astro {
namespace {

float opposite(float longitude) {
  return static_cast<float>(reduce(longitude + 180.0, 360));
}

// The Midheaven: the ecliptic longitude on the meridian, atan2(sin RAMC, cos e cos RAMC).
double midheaven_degrees(double ramc_radians, double obliquity_radians, Mode mode) {
  Rect meridian = to_rect(1, ramc_radians, mode);
  meridian.x *= std::cos(-obliquity_radians);
  return to_polar(meridian.x, meridian.y, mode).angle * RD;
}

// The ecliptic point 90 degrees east of the longitude of the direction (delta, alpha).
double east_point_degrees(double delta, double alpha, double obliquity_radians, Mode mode) {
  return reduce((pi / 2 + point_longitude(delta, alpha, obliquity_radians, mode)) * RD, 360);
}

// The Vertex: the intersection of the prime vertical with the ecliptic in the west.
// The formula yields the eastern intersection for part of each day in the tropics (and
// always 180 on the equator); such a point, more than 180 degrees past the IC in the
// direction of increasing longitude, is turned to the western one.
double vertex_degrees(double ramc_radians, double latitude_radians, double obliquity_radians,
                      float imum_coeli, Mode mode) {
  double declination = pi / 2 - std::fabs(latitude_radians);
  if (latitude_radians < 0) declination = -declination;
  double vertex = east_point_degrees(declination, ramc_radians + pi, obliquity_radians, mode);
  if (reduce(vertex - imum_coeli, 360) > 180) vertex = reduce(vertex + 180, 360);
  return vertex;
}

// Koch intermediate cusps 11, 12, 1, 2, 3 from trisected oblique ascensions.
void koch_cusps(double ramc_radians, double latitude_radians, double obliquity_radians,
                double ascensional_sine, std::array<float, 13>& cusp) {
  // asin as the system writes it.
  const double ascensional_difference =
      std::atan(ascensional_sine / std::pow(1 - ascensional_sine * ascensional_sine, 0.5));
  const double start = ramc_radians - ascensional_difference;
  const double third = (pi / 2 + ascensional_difference) / 3;
  const double tan_latitude = std::tan(latitude_radians);
  for (int k = 1; k <= 5; ++k) {
    const double oblique_ascension = reduce((k * third + start) * RD, 360) * DR;
    const double m = std::atan(tan_latitude / std::cos(oblique_ascension));
    double longitude =
        std::atan(std::tan(oblique_ascension) * std::cos(m) / std::cos(m + obliquity_radians));
    if (longitude < 0) longitude += pi;
    if (std::sin(oblique_ascension) < 0) longitude += pi;
    int n = k + 10;
    if (n > 12) n -= 12;
    cusp[n] = static_cast<float>(reduce(longitude * RD, 360));
  }
}

}  // namespace

double point_longitude(double delta, double alpha, double obliquity_radians, Mode mode) {
  const Rect declination = to_rect(1, delta, mode);  // (cos delta, sin delta)
  const Rect equatorial = to_rect(declination.x, alpha, mode);
  // Turn the equatorial (y, z) pair by -obliquity about the x axis.
  const Polar yz = to_polar(equatorial.y, declination.y, mode);
  const Rect ecliptic_yz = to_rect(yz.radius, yz.angle - obliquity_radians, mode);
  double longitude = to_polar(equatorial.x, ecliptic_yz.x, mode).angle;
  if (longitude < 0) longitude += 2 * pi;
  return longitude;
}

AnglesAndCusps compute_angles_and_cusps(double t, double t2, double ut_hours,
                                        double obliquity_radians, double latitude_radians,
                                        double longitude_degrees, Mode mode,
                                        const ProgressDot& progress) {
  AnglesAndCusps result;
  result.ramc = reduce(
      (((2400.0513 * t + 6.6460656 + 0.0000254 * t2) + ut_hours) * 15 - longitude_degrees) * DR,
      2 * pi);
  result.sidereal_time = result.ramc * RD / 15;
  const double ascensional_sine =
      std::sin(result.ramc) * (std::tan(obliquity_radians) * std::tan(latitude_radians));

  auto& cusp = result.cusp;
  result.midheaven = static_cast<float>(midheaven_degrees(result.ramc, obliquity_radians, mode));
  cusp[10] = result.midheaven;
  result.ascendant = static_cast<float>(
      east_point_degrees(latitude_radians, result.ramc, obliquity_radians, mode));
  result.vertex = static_cast<float>(
      vertex_degrees(result.ramc, latitude_radians, obliquity_radians, opposite(cusp[10]), mode));

  if (std::fabs(ascensional_sine) < 1) {
    koch_cusps(result.ramc, latitude_radians, obliquity_radians, ascensional_sine, cusp);
  } else {
    result.status = CuspStatus::no_koch_cusps;
    cusp[1] = result.ascendant;
  }
  for (int k = 1; k <= 5; ++k) {
    if (progress) progress();
  }

  for (int n = 10; n <= 12; ++n) cusp[n - 6] = opposite(cusp[n]);
  for (int n = 1; n <= 3; ++n) cusp[n + 6] = opposite(cusp[n]);
  if (result.status == CuspStatus::no_koch_cusps) {
    for (int n : {2, 3, 5, 6, 8, 9, 11, 12}) cusp[n] = 0;
  }
  return result;
}

}  // namespace astro
