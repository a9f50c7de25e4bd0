// Polar and rectangular conversions and the rotation of an orbit into the ecliptic.
#include <cmath>

#include "astro/astronomy.h"
#include "astro/engine_internal.h"

namespace astro {

double zero_substitute(Mode mode) {
  // An exact zero is replaced by a tiny single-precision number so that no angle is
  // ever taken of (x, 0) or at exactly 0; natal and motions use different ones.
  return mode == Mode::natal ? static_cast<double>(1.7E-09f) : static_cast<double>(1.7E-10f);
}

Polar to_polar(double x, double y, Mode mode) {
  if (y == 0) y = zero_substitute(mode);
  const double radius = std::sqrt(x * x + y * y);
  // atan(y / x) folded into [0, 2 pi): the quadrant-correct atan2(y, x).
  double angle = x == 0 ? pi / 2 : std::atan(y / x);
  if (angle < 0) angle += pi;
  if (y < 0) angle += pi;
  return {.radius = radius, .angle = angle};
}

Rect to_rect(double radius, double angle, Mode mode) {
  if (angle == 0) angle = zero_substitute(mode);
  return {.x = radius * std::cos(angle), .y = radius * std::sin(angle)};
}

Vector3 rotate(double x, double y, const OrbitAngles& orbit, Mode mode) {
  // Turn by the argument of perihelion within the orbit plane.
  Polar p = to_polar(x, y, mode);
  const Rect in_plane = to_rect(p.radius, p.angle + orbit.perihelion, mode);
  // Tilt the plane by the inclination about the line of nodes.
  p = to_polar(in_plane.y, 0, mode);
  const Rect tilted = to_rect(p.radius, p.angle + orbit.inclination, mode);
  // Turn the line of nodes to its longitude.
  p = to_polar(in_plane.x, tilted.x, mode);
  double angle = p.angle + orbit.node;
  if (angle < 0) angle += 2 * pi;
  const Rect ecliptic = to_rect(p.radius, angle, mode);
  return {.x = ecliptic.x, .y = ecliptic.y, .z = tilted.y};
}

}  // namespace astro
