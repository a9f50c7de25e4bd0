#include <gtest/gtest.h>

#include <string>

#include "astro/astronomy.h"

namespace {

TEST(NextDate, FollowsTheCalendarOfTheSystem) {
  const struct {
    const char* date;
    const char* next;
  } cases[] = {
      {"911231", "920101"},     {"920228", "920229"},
      {"920229", "920301"},     {"910228", "910301"},
      {"910430", "910501"},     {"910131", "910201"},
      {"910615", "910616"},     {"911130", "911201"},
      {"000228", "000301"},  // the Gregorian calendar: 1900 is no leap year, 2000 and 2096 are
      {"20000228", "20000229"}, {"20000229", "20000301"},
      {"20960228", "20960229"}, {"991231", "20000101"},
      {"20271231", "20280101"}, {"20991231", ""},
      {"911301", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(astro::next_date(c.date), c.next) << c.date;
}

TEST(ParseDate, ReadsTwoAndFourDigitYears) {
  const astro::Date date = astro::parse_date("910315");
  EXPECT_EQ(date.year, 1991);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 15);
  // Short or damaged text gives numbers, never a crash.
  const astro::Date damaged = astro::parse_date("9");
  EXPECT_EQ(damaged.year, 1909);
  EXPECT_EQ(damaged.month, 0);
  EXPECT_EQ(damaged.day, 0);
  // Eight digits carry the whole year.
  const astro::Date later = astro::parse_date("20270105");
  EXPECT_EQ(later.year, 2027);
  EXPECT_EQ(later.month, 1);
  EXPECT_EQ(later.day, 5);
  EXPECT_EQ(astro::parse_date("19910315").year, 1991);
}

TEST(Reduce, GivesValuesFromZeroUpToTheModulus) {
  const struct {
    double x, m, expected;
  } cases[] = {
      {-30, 360, 330},     {720, 360, 0}, {-720, 360, 0},
      {359.5, 360, 359.5}, {725, 360, 5}, {-astro::pi / 2, 2 * astro::pi, 1.5 * astro::pi},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(astro::reduce(c.x, c.m), c.expected, 1e-12) << c.x << " mod " << c.m;
  }
}

TEST(Sexagesimal, ConvertsBothWays) {
  const struct {
    double decimal, dd_mm;
  } to_decimal[] = {{-40.5, -40.30}, {40.716666666666667, 40.43}, {12.5, 12.30}, {0, 0}};
  for (const auto& c : to_decimal) {
    EXPECT_NEAR(astro::dms_to_decimal(c.dd_mm), c.decimal, 1e-12) << c.dd_mm;
  }

  const struct {
    double decimal, dd_mm;
  } to_dms[] = {
      {12.5, 12.30},
      {-0.5, -0.30},
      {-40.5, -40.30},
      // 0.6 is single precision: 1/120 of a degree is just above half a hundredth of a
      // minute and rounds up (with a double 0.6 it would round down to 10.00).
      {10 + 1.0 / 120, 10.01},
      // Minutes that round to 60 carry into the degree.
      {12.9999, 13.00},
      {-12.9999, -13.00},
      {359.9999, 360.00},
  };
  for (const auto& c : to_dms) {
    EXPECT_DOUBLE_EQ(astro::decimal_to_dms(c.decimal), c.dd_mm) << c.decimal;
  }
}

TEST(ClockHours, ReadsHhmmAsSexagesimalHours) {
  EXPECT_DOUBLE_EQ(astro::clock_hours("1230"), 12.5);
  EXPECT_DOUBLE_EQ(astro::clock_hours("0000"), 0);
  EXPECT_NEAR(astro::clock_hours("0745"), 7.75, 1e-12);
}

TEST(JulianDay, AtZeroHoursUniversalTime) {
  EXPECT_DOUBLE_EQ(astro::julian_day_0h(1900, 1, 1), 2415020.5);
  EXPECT_DOUBLE_EQ(astro::julian_day_0h(1990, 1, 1), 2447892.5);
  EXPECT_DOUBLE_EQ(astro::julian_day_0h(1991, 3, 1) - astro::julian_day_0h(1991, 2, 28), 1);
}

TEST(UniversalTime, AddsZoneAndDaylightAndRollsPastMidnight) {
  EXPECT_DOUBLE_EQ(astro::universal_hours(0, 10, 0), 10);
  EXPECT_DOUBLE_EQ(astro::universal_hours(0, 5, -1), 4);
  const struct {
    double ut, expected_ut, expected_days;
  } rolls[] = {{10, 10, 0}, {24, 24, 0}, {25, 1, 1}, {-3, -3, 0}};
  for (const auto& c : rolls) {
    const astro::DayAndHours rolled = astro::roll_day(2447892.5, c.ut);
    EXPECT_DOUBLE_EQ(rolled.ut_hours, c.expected_ut) << c.ut;
    EXPECT_DOUBLE_EQ(rolled.jd0 - 2447892.5, c.expected_days) << c.ut;
  }
}

TEST(TimeScales, EpochObliquityAndSiderealTime) {
  EXPECT_DOUBLE_EQ(astro::centuries_since_epoch(2415020, 0), 0);
  EXPECT_DOUBLE_EQ(astro::centuries_since_epoch(2415020, 12), 0.5 / 36525);
  EXPECT_DOUBLE_EQ(astro::obliquity(0, astro::Mode::motions), 23.452294 * astro::DR);
  // natal holds the obliquity rate in single precision, motions in double.
  EXPECT_DOUBLE_EQ(astro::obliquity(1, astro::Mode::natal),
                   (23.452294 - static_cast<double>(0.0130125f)) * astro::DR);
  EXPECT_DOUBLE_EQ(astro::obliquity(1, astro::Mode::motions), (23.452294 - 0.0130125) * astro::DR);
  EXPECT_NE(astro::obliquity(1, astro::Mode::natal), astro::obliquity(1, astro::Mode::motions));
  EXPECT_DOUBLE_EQ(astro::sidereal_hours(0, 0), 6.6460656);
  // Greenwich sidereal time 6.6460656 h is 99.690984 degrees: RAMC 0 at that longitude
  // west, a quarter turn at 9.690984 degrees west.
  EXPECT_NEAR(astro::ramc(0, 0, 9.690984), astro::pi / 2, 1e-9);
}

}  // namespace
