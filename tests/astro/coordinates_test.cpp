#include <gtest/gtest.h>

#include <cmath>

#include "astro/astronomy.h"

namespace {

using astro::Mode;
using astro::pi;

TEST(ToPolar, GivesTheQuadrantCorrectAngle) {
  const struct {
    double x, y, angle;
  } cases[] = {
      {1, 1, pi / 4},
      {-1, 1, 3 * pi / 4},
      {-1, -1, 5 * pi / 4},
      {1, -1, 7 * pi / 4},
      {0, 2, pi / 2},
      {0, -2, 3 * pi / 2},
      {3, 4, std::atan2(4.0, 3.0)},
      {-1, 0, pi - 1.7e-10},  // an exact zero y is replaced by the tiny substitute
  };
  for (const auto& c : cases) {
    const astro::Polar p = astro::to_polar(c.x, c.y, Mode::motions);
    EXPECT_NEAR(p.angle, c.angle, 1e-12) << c.x << ", " << c.y;
    EXPECT_NEAR(p.radius, std::hypot(c.x, c.y), 1e-12) << c.x << ", " << c.y;
  }
}

TEST(ToPolarAndToRect, ReplaceAnExactZeroByTheModesSubstitute) {
  const struct {
    Mode mode;
    double substitute;
  } modes[] = {{Mode::natal, 1.7E-09f}, {Mode::motions, 1.7E-10f}};
  for (const auto& m : modes) {
    const astro::Polar p = astro::to_polar(1, 0, m.mode);
    EXPECT_DOUBLE_EQ(p.angle, std::atan(m.substitute));
    const astro::Rect r = astro::to_rect(2, 0, m.mode);
    EXPECT_DOUBLE_EQ(r.y, 2 * std::sin(m.substitute));
    EXPECT_DOUBLE_EQ(r.x, 2 * std::cos(m.substitute));
  }
}

// Standard rotation: R_z(node) R_x(inclination) R_z(perihelion) applied to (x, y, 0).
astro::Vector3 rotated_by_matrices(double x, double y, const astro::OrbitAngles& o) {
  const double x1 = x * std::cos(o.perihelion) - y * std::sin(o.perihelion);
  const double y1 = x * std::sin(o.perihelion) + y * std::cos(o.perihelion);
  const double y2 = y1 * std::cos(o.inclination);
  const double z2 = y1 * std::sin(o.inclination);
  return {x1 * std::cos(o.node) - y2 * std::sin(o.node),
          x1 * std::sin(o.node) + y2 * std::cos(o.node), z2};
}

TEST(Rotate, TurnsTheOrbitPlaneIntoTheEcliptic) {
  const struct {
    double x, y;
    astro::OrbitAngles orbit;
  } cases[] = {
      {1, 0, {0, 0, 0}},        {0.3, -0.8, {1.2, 0.4, 0.1}},
      {-5, 2, {4.0, 2.0, 0.3}}, {-0.4, -0.2, {0.5, 5.9, 0.2}},
      {2, 1, {3.0, 1.0, 1.5}},
  };
  for (const auto& c : cases) {
    const astro::Vector3 got = astro::rotate(c.x, c.y, c.orbit, Mode::motions);
    const astro::Vector3 want = rotated_by_matrices(c.x, c.y, c.orbit);
    EXPECT_NEAR(got.x, want.x, 1e-9) << c.x << ", " << c.y;
    EXPECT_NEAR(got.y, want.y, 1e-9) << c.x << ", " << c.y;
    EXPECT_NEAR(got.z, want.z, 1e-9) << c.x << ", " << c.y;
  }
}

TEST(PointLongitude, IsTheEclipticLongitudeOfAnEquatorialDirection) {
  const double obliquity = 23.44 * astro::DR;
  for (double alpha = 0.1; alpha < 2 * pi; alpha += 0.7) {
    for (double delta : {-1.2, -0.3, 0.0, 0.5, 1.4}) {
      // (cos d cos a, cos d sin a, sin d) turned by -obliquity about the x axis.
      const double x = std::cos(delta) * std::cos(alpha);
      const double y = std::cos(delta) * std::sin(alpha) * std::cos(obliquity) +
                       std::sin(delta) * std::sin(obliquity);
      const double expected = astro::reduce(std::atan2(y, x), 2 * pi);
      EXPECT_NEAR(astro::point_longitude(delta, alpha, obliquity, Mode::natal), expected, 1e-9)
          << alpha << ", " << delta;
    }
  }
}

}  // namespace
