#include "motions/motions_day_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kTolerance = 1e-4;  // degrees; values are held in single precision

std::vector<float> interpolated(double previous, double today, int intervals) {
  std::vector<float> values(static_cast<std::size_t>(intervals) + 1);
  motions::interpolate(previous, today, values);
  return values;
}

TEST(Interpolation, FollowsTheBodyAcrossZeroAries) {
  struct Case {
    const char* name;
    double previous, today;
    std::vector<double> expected;  // signed values
  } cases[] = {
      {"retrograde from 1 to 359, eight steps",
       -1.0,
       -359.0,
       {-1.0, -0.75, -0.5, -0.25, -0.0, -359.75, -359.5, -359.25, -359.0}},
      {"retrograde from 1 to 359, four steps", -1.0, -359.0, {-1.0, -0.5, -0.0, -359.5, -359.0}},
      // Exactly 360 stays 360: only values beyond it are brought back.
      {"direct from 359 to 1", 359.0, 1.0, {359.0, 359.5, 360.0, 0.5, 1.0}},
      {"direct without a wrap", 10.0, 20.0, {10.0, 12.5, 15.0, 17.5, 20.0}},
      {"turning direct keeps the retrograde sign",
       -100.0,
       99.0,
       {-100.0, -99.75, -99.5, -99.25, -99.0}},
      // The day's motion follows the previous midnight's direction.
      {"turning retrograde moves on forward", 100.0, -99.0, {100.0, 100.25, 100.5, 100.75, 101.0}},
  };
  double largest_error = 0;
  for (const auto& c : cases) {
    const int intervals = static_cast<int>(c.expected.size()) - 1;
    const std::vector<float> values = interpolated(c.previous, c.today, intervals);
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double error = std::fabs(values[k] - c.expected[k]);
      largest_error = std::max(largest_error, error);
      EXPECT_LT(error, kTolerance) << c.name << ", value " << k;
      EXPECT_EQ(std::signbit(values[k]), std::signbit(c.expected[k])) << c.name << ", value " << k;
    }
  }
  std::printf("largest interpolation error %.3g degrees\n", largest_error);
}

TEST(Interpolation, TheMoonPassing360RestartsNearZero) {
  const std::vector<float> moon = interpolated(350.0, 5.0, 48);
  EXPECT_FLOAT_EQ(moon.front(), 350.0f);
  EXPECT_NEAR(moon.back(), 5.0, kTolerance);
  int restarts = 0;
  for (std::size_t k = 1; k < moon.size(); ++k) {
    EXPECT_GE(moon[k], 0.0f);
    EXPECT_LE(moon[k], 360.0f);
    if (moon[k] < moon[k - 1]) {
      ++restarts;
      EXPECT_LT(moon[k], 0.5f) << "value " << k;
    } else {
      EXPECT_NEAR(moon[k] - moon[k - 1], 15.0 / 48, kTolerance) << "value " << k;
    }
  }
  EXPECT_EQ(restarts, 1);
}

TEST(DayRecord, TakesEachBodyFromBothMidnights) {
  astro::Moment previous, today;
  previous.sidereal_time = 7.5;
  today.sidereal_time = 7.57;
  for (int body = astro::body::sun; body <= astro::body::pluto; ++body) {
    previous.longitude[body] = static_cast<float>(10 * body);
    today.longitude[body] = static_cast<float>(10 * body + 1);
  }
  const motions::DayRecord record = motions::make_day_record(previous, today);
  EXPECT_EQ(record.sidereal_hours, 7.5);
  EXPECT_FLOAT_EQ(record.moon.front(), 20.0f);
  EXPECT_FLOAT_EQ(record.moon[24], 20.5f);
  EXPECT_FLOAT_EQ(record.moon.back(), 21.0f);
  using motions::Planet;
  const struct {
    Planet planet;
    int body;
  } planets[] = {{Planet::sun, astro::body::sun},         {Planet::mercury, astro::body::mercury},
                 {Planet::venus, astro::body::venus},     {Planet::mars, astro::body::mars},
                 {Planet::jupiter, astro::body::jupiter}, {Planet::saturn, astro::body::saturn},
                 {Planet::uranus, astro::body::uranus},   {Planet::neptune, astro::body::neptune},
                 {Planet::pluto, astro::body::pluto}};
  for (const auto& p : planets) {
    EXPECT_FLOAT_EQ(record.first_of(p.planet), static_cast<float>(10 * p.body)) << p.body;
    EXPECT_FLOAT_EQ(record.last_of(p.planet), static_cast<float>(10 * p.body + 1)) << p.body;
  }
  EXPECT_FLOAT_EQ(record.fast[0][4], 10.5f);  // the Sun at noon
}

}  // namespace
