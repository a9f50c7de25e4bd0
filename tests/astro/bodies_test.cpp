#include <gtest/gtest.h>

#include <cmath>

#include "astro/astronomy.h"

namespace {

using astro::Mode;

TEST(ElementTable, BodyLoopReadsEveryNumberExactlyOnce) {
  astro::ElementReader reader;
  for (double t : {-0.9, 0.0, 0.9}) {
    astro::compute_bodies(t, t * t, 0.409, Mode::motions, reader);
    EXPECT_EQ(reader.position(), astro::element_table_size) << t;  // reset at every moment
  }
}

TEST(ReadPoly, EvaluatesTheNextPolynomialInRadians) {
  astro::ElementReader reader;
  const astro::TimePowers time{.t = 0.5, .t2 = 0.25};
  // The Sun's mean anomaly 358.4758 + 35999.0498 T - 0.0002 T^2, then the eccentricity.
  EXPECT_DOUBLE_EQ(astro::read_poly(reader, time),
                   (358.4758 + 35999.0498 * 0.5 - 0.0002 * 0.25) * astro::DR);
  EXPECT_DOUBLE_EQ(astro::read_poly(reader, time) * astro::RD, 0.01675 - 0.4E-4 * 0.5);
  EXPECT_EQ(reader.next(), 1);  // the Earth's semi-major axis
  EXPECT_EQ(reader.position(), 7u);
}

TEST(Moon, MeanLongitudeAndNodeAtTheEpoch) {
  const astro::MoonAndNode moon = astro::compute_moon(0, 0);
  EXPECT_FLOAT_EQ(moon.node_longitude, 259.183333333f);
  // L' = 973563 seconds = 270.434166... degrees, plus at most about 7 degrees of terms.
  const double periodic = moon.longitude - 270.4341666667;
  EXPECT_GT(std::fabs(periodic), 0.01);
  EXPECT_LT(std::fabs(periodic), 7);
  EXPECT_LT(std::fabs(astro::dms_to_decimal(moon.latitude)), 5.3);
}

TEST(Bodies, RetrogradeBodiesAreStoredNegative) {
  // 1 January 1990, 0h UT: Mercury, Venus and Jupiter retrograde, the others direct.
  const double t = astro::centuries_since_epoch(astro::julian_day_0h(1990, 1, 1), 0);
  const astro::BodyPositions p = astro::compute_bodies(t, t * t, 0.409, Mode::motions);
  const struct {
    int body;
    bool retrograde;
    double longitude;  // degrees, from a modern ephemeris
  } cases[] = {
      {astro::body::sun, false, 280.31},    {astro::body::moon, false, 326.5},
      {astro::body::mercury, true, 295.8},  {astro::body::venus, true, 306.3},
      {astro::body::mars, false, 249.65},   {astro::body::jupiter, true, 95.23},
      {astro::body::saturn, false, 285.60}, {astro::body::pluto, false, 227.09},
      {astro::body::node, false, 318.46},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.longitude[c.body] < 0, c.retrograde) << c.body;
    EXPECT_NEAR(std::fabs(p.longitude[c.body]), c.longitude, 0.1) << c.body;
  }
}

TEST(Bodies, SouthernLatitudesStayNegative) {
  // Pluto in late 1999 stood about 11 degrees north, in 1910 near 12 degrees south.
  for (const auto& [year, sign] : {std::pair{1999, 1.0}, std::pair{1910, -1.0}}) {
    const double t = astro::centuries_since_epoch(astro::julian_day_0h(year, 6, 1), 0);
    const astro::BodyPositions p = astro::compute_bodies(t, t * t, 0.409, Mode::natal);
    const double latitude = astro::dms_to_decimal(p.latitude[astro::body::pluto]);
    EXPECT_GT(latitude * sign, 5) << year;
    EXPECT_LT(latitude * sign, 18) << year;
  }
}

}  // namespace
