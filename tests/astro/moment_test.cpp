#include <gtest/gtest.h>

#include "astro/astronomy.h"

namespace {

TEST(Moment, RollsTheDayWhenUniversalTimePassesMidnight) {
  const struct {
    const char* date;
    const char* clock;
    double zone;
    int daylight_flag;
    int expected_day;  // of March 1991
    double expected_ut;
  } cases[] = {
      {"910315", "2130", 5, 0, 16, 2.5},  // 26.5 hours UT: the next day
      {"910315", "0000", 5, -1, 15, 4},   // daylight time moves UT an hour earlier
      {"910315", "0100", -3, 0, 15, -2},  // negative UT stays on the same day
      {"910315", "1900", 5, 0, 15, 24},   // exactly 24 does not roll
  };
  for (const auto& c : cases) {
    const astro::Moment m = astro::compute_moment(
        {.date = c.date, .clock = c.clock, .zone = c.zone, .daylight_flag = c.daylight_flag},
        astro::Mode::motions);
    EXPECT_DOUBLE_EQ(m.jd0, astro::julian_day_0h(1991, 3, c.expected_day)) << c.clock;
    EXPECT_DOUBLE_EQ(m.ut_hours, c.expected_ut) << c.clock;
    EXPECT_DOUBLE_EQ(m.t, astro::centuries_since_epoch(m.jd0, m.ut_hours)) << c.clock;
  }
}

TEST(Moment, GathersAnglesCuspsAndBodiesOfOnePlace) {
  int dots = 0;
  const astro::Moment m = astro::compute_moment(
      {.date = "910315", .clock = "1430", .zone = 5, .longitude = 75.10, .latitude = 40.43},
      astro::Mode::natal, [&] { ++dots; });
  EXPECT_EQ(dots, 5);
  EXPECT_EQ(m.cusp_status, astro::CuspStatus::ok);

  const double latitude = astro::dms_to_decimal(40.43) * astro::DR;
  const astro::AnglesAndCusps h =
      astro::compute_angles_and_cusps(m.t, m.t2, m.ut_hours, m.obliquity, latitude,
                                      astro::dms_to_decimal(75.10), astro::Mode::natal);
  EXPECT_EQ(m.longitude[astro::body::midheaven], h.midheaven);
  EXPECT_EQ(m.longitude[astro::body::ascendant], h.ascendant);
  EXPECT_EQ(m.longitude[astro::body::vertex], h.vertex);
  EXPECT_EQ(m.cusp, h.cusp);
  EXPECT_DOUBLE_EQ(m.sidereal_time, m.ramc * astro::RD / 15);

  const astro::BodyPositions p = astro::compute_bodies(m.t, m.t2, m.obliquity, astro::Mode::natal);
  for (int b = astro::body::sun; b <= astro::body::node; ++b) {
    EXPECT_EQ(m.longitude[b], p.longitude[b]) << b;
    EXPECT_EQ(m.latitude[b], p.latitude[b]) << b;
  }
}

}  // namespace
