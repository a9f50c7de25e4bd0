#include <gtest/gtest.h>

#include <cmath>

#include "astro/astronomy.h"

namespace {

using astro::DR;
using astro::Mode;
using astro::pi;
using astro::RD;

constexpr double obliquity = 23.44 * DR;

// T = 0 and UT = 0: Greenwich sidereal time 6.6460656 h = 99.690984 degrees, so a
// longitude west of that many degrees minus the wanted RAMC gives that RAMC.
astro::AnglesAndCusps houses_at(double ramc_degrees, double latitude_degrees,
                                const astro::ProgressDot& dot = {}) {
  return astro::compute_angles_and_cusps(0, 0, 0, obliquity, latitude_degrees * DR,
                                         99.690984 - ramc_degrees, Mode::motions, dot);
}

double separation(double a, double b) {
  const double d = astro::reduce(a - b, 360);
  return d > 180 ? 360 - d : d;
}

// Ecliptic longitude of right ascension alpha on the equator.
double equator_longitude(double alpha) {
  return astro::reduce(std::atan2(std::sin(alpha), std::cos(alpha) * std::cos(obliquity)) * RD,
                       360);
}

// The Vertex from geometry: the ecliptic point on the prime vertical (no north
// component in the horizon frame) that lies west of the meridian.
double western_prime_vertical_point(double ramc, double latitude) {
  const double lambda = std::atan2(std::sin(latitude) * std::cos(ramc),
                                   std::cos(latitude) * std::sin(obliquity) -
                                       std::sin(latitude) * std::sin(ramc) * std::cos(obliquity));
  for (double candidate : {lambda, lambda + pi}) {
    const double east = -std::sin(ramc) * std::cos(candidate) +
                        std::cos(ramc) * std::sin(candidate) * std::cos(obliquity);
    if (east <= 0) return astro::reduce(candidate * RD, 360);
  }
  return -1;
}

TEST(Houses, OppositeCuspsAreExactlyHalfATurnApart) {
  for (double latitude : {-55.0, -33.9, 0.0, 12.5, 40.7, 64.0}) {
    for (double ramc = 3; ramc < 360; ramc += 37) {
      const astro::AnglesAndCusps h = houses_at(ramc, latitude);
      ASSERT_EQ(h.status, astro::CuspStatus::ok) << latitude << " " << ramc;
      // C(4), C(5), C(6) come from C(10), C(11), C(12); C(7), C(8), C(9) from C(1), C(2), C(3).
      for (int n : {10, 11, 12, 1, 2, 3}) {
        const int opposite = n > 6 ? n - 6 : n + 6;
        EXPECT_EQ(h.cusp[opposite], static_cast<float>(astro::reduce(h.cusp[n] + 180.0, 360)))
            << latitude << " " << ramc << " cusp " << n;
      }
      EXPECT_EQ(h.cusp[10], h.midheaven);
      EXPECT_LT(separation(h.cusp[1], h.ascendant), 1e-3) << latitude << " " << ramc;
    }
  }
}

TEST(Houses, OnTheEquatorTheCuspsTrisectRightAscension) {
  for (double ramc = 0.5; ramc < 360; ramc += 29) {
    const astro::AnglesAndCusps h = houses_at(ramc, 0);
    // Cusps 11, 12, 1, 2, 3 lie at right ascensions RAMC + 30, 60, 90, 120, 150.
    const int cusps[] = {11, 12, 1, 2, 3};
    for (int k = 1; k <= 5; ++k) {
      EXPECT_LT(separation(h.cusp[cusps[k - 1]], equator_longitude((ramc + 30 * k) * DR)), 1e-3)
          << ramc << " cusp " << cusps[k - 1];
    }
  }
}

TEST(Houses, MidheavenAndAscendantAtRamcZero) {
  const astro::AnglesAndCusps h = houses_at(0, 40);
  EXPECT_LT(separation(h.midheaven, 0), 1e-4);
  EXPECT_GT(h.ascendant, 90);
  EXPECT_LT(h.ascendant, 180);
}

TEST(Houses, VertexIsTheWesternPrimeVerticalPoint) {
  // In the tropics the written formula gives the eastern point for part of every day,
  // and 180 always on the equator; the engine turns such points to the west.
  for (double latitude : {-50.0, -40.0, -15.0, -5.0, 0.0, 3.0, 10.0, 23.0, 40.0, 60.0}) {
    for (double ramc = 1; ramc < 360; ramc += 11) {
      const astro::AnglesAndCusps h = houses_at(ramc, latitude);
      const double expected = western_prime_vertical_point(h.ramc, latitude * DR);
      EXPECT_LT(separation(h.vertex, expected), 0.01)
          << "latitude " << latitude << " ramc " << ramc;
      EXPECT_LE(astro::reduce(h.vertex - h.cusp[4], 360), 180) << latitude << " " << ramc;
    }
  }
}

TEST(Houses, BeyondThePolarCirclesKochCuspsAreReportedMissing) {
  for (double latitude : {70.0, -75.0, 89.0}) {
    int dots = 0;
    const astro::AnglesAndCusps h = houses_at(80, latitude, [&] { ++dots; });
    EXPECT_EQ(h.status, astro::CuspStatus::no_koch_cusps) << latitude;
    EXPECT_EQ(dots, 5) << latitude;  // the progress dots do not depend on the cusps
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(std::isfinite(h.cusp[n])) << n;
    EXPECT_EQ(h.cusp[10], h.midheaven);
    EXPECT_EQ(h.cusp[1], h.ascendant);
    EXPECT_TRUE(std::isfinite(h.vertex));
  }
  int dots = 0;
  EXPECT_EQ(houses_at(80, 60, [&] { ++dots; }).status, astro::CuspStatus::ok);
  EXPECT_EQ(dots, 5);
}

}  // namespace
