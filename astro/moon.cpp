// The Moon from a short series in the mean lunar arguments, and the mean lunar node.
#include <cmath>

#include "astro/astronomy.h"
#include "astro/engine_internal.h"

namespace astro {

double mean_node_arcseconds(double t, double t2) {
  return 933060 - 6962911 * t + 7.5 * t2;
}

MoonAndNode compute_moon(double t, double t2) {
  // Mean arguments, seconds of arc.
  const double mean_longitude = 1732564379 * t - 4 * t2 + 973563;
  const double sun_perigee = 6189 * t + 1012395;
  const double moon_perigee = 14648523 * t - 37 * t2 + 1203856;
  const double elongation = 1602961611 * t - 5 * t2 + 1262655;
  const double node = mean_node_arcseconds(t, t2);

  constexpr double k = DR / 3600;                                     // radians per second of arc
  const double l = (mean_longitude - moon_perigee) * k;               // Moon's anomaly
  const double ls = (mean_longitude - elongation - sun_perigee) * k;  // Sun's anomaly
  const double f = (mean_longitude - node) * k;                       // argument of latitude
  const double d = elongation * k;
  const double d2 = 2 * d;

  // The four largest coefficients are held in single precision.
  const double longitude_terms =
      static_cast<double>(22639.6f) * std::sin(l) -
      static_cast<double>(4586.4f) * std::sin(l - d2) +
      static_cast<double>(2369.9f) * std::sin(d2) + 769 * std::sin(2 * l) - 669 * std::sin(ls) -
      static_cast<double>(411.6f) * std::sin(2 * f) - 212 * std::sin(2 * l - d2) -
      206 * std::sin(ls - d2 + l) + 192 * std::sin(l + d2) - 165 * std::sin(ls - d2) +
      148 * std::sin(l - ls) - 125 * std::sin(d) - 110 * std::sin(l + ls) -
      55 * std::sin(2 * f - d2) - 45 * std::sin(2 * f + l) + 40 * std::sin(l - 2 * f);

  const double latitude_terms =
      18465 * std::sin(f) + 1010 * std::sin(l + f) - 999 * std::sin(f - l) -
      624 * std::sin(f - d2) + 199 * std::sin(d2 - l + f) - 167 * std::sin(f - d2 + l) +
      117 * std::sin(f + d2) + 62 * std::sin(2 * l + f) - 33 * std::sin(f - d2 - l) -
      32 * std::sin(f - 2 * l) - 30 * std::sin(f - d2 + ls);

  return {.longitude = static_cast<float>(reduce((mean_longitude + longitude_terms) / 3600, 360)),
          .latitude = static_cast<float>(decimal_to_dms(latitude_terms / 3600)),
          .node_longitude = static_cast<float>(reduce(node / 3600, 360))};
}

}  // namespace astro
