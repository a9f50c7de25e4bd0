// The Chebyshev series that serve 2000 to 2099: against the generator's reference
// positions (tests/data/series_reference.csv, written by tools/ephemeris with the
// series), the retrograde sign at stations, the change of method at 2000, and the
// checks of the table file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/astronomy.h"
#include "astro/reference_table.h"

namespace {

using reference::ErrorStats;
using reference::longitude_error;
using reference::number;
using reference::Row;

constexpr const char* body_names[] = {"",        "sun",    "moon",   "mercury", "venus", "mars",
                                      "jupiter", "saturn", "uranus", "neptune", "pluto"};

// The series are fitted to the generator within this, arcminutes.
constexpr double series_tolerance = 0.01;
// What single-precision storage adds at 360 degrees (half a unit of the last place).
constexpr double float_rounding = 0.5 * 3.0518e-5 * 60;
// Latitudes are stored in `DD.MM` rounded to whole minutes.
constexpr double latitude_rounding = 0.5;

std::vector<Row> read_series_reference() {
  return reference::read_table(MORAVEL_SOURCE_DIR "/tests/data/series_reference.csv");
}

void report_and_check(const ErrorStats& stats) {
  stats.print();
  EXPECT_LE(stats.max, stats.tolerance_arcmin) << stats.name << " worst at " << stats.worst_row;
}

// A moment as the programs give it: the table's date is the stored `YYYYMMDD` text.
astro::Moment moment_of(const Row& row) {
  return astro::compute_moment({.date = row.at("date"),
                                .clock = row.at("clock"),
                                .zone = number(row, "zone"),
                                .longitude = number(row, "longitude"),
                                .latitude = number(row, "latitude")},
                               astro::Mode::natal);
}

std::string row_name(const Row& row) {
  return row.at("date") + " " + row.at("clock") + " zone " + row.at("zone");
}

class SeriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rows_ = read_series_reference(); }
  static std::vector<Row> rows_;
};
std::vector<Row> SeriesTest::rows_;

TEST_F(SeriesTest, SeriesAgreeWithTheGeneratorWithinAHundredthOfAnArcminute) {
  ASSERT_GE(rows_.size(), 300u);
  const astro::SeriesTable& table = astro::series_table();
  std::printf("Series against the generator, arcminutes:\n");
  for (int b = astro::body::sun; b <= astro::body::pluto; ++b) {
    const std::string name = body_names[b];
    ErrorStats longitude{name + " lon", series_tolerance};
    ErrorStats latitude{name + " lat", series_tolerance};
    for (const Row& row : rows_) {
      const astro::SeriesPosition p = table.position(b, number(row, "jd_ut"));
      longitude.add(longitude_error(p.longitude, number(row, name + "_lon")), row_name(row));
      latitude.add(std::fabs(p.latitude - number(row, name + "_lat")) * 60, row_name(row));
    }
    report_and_check(longitude);
    report_and_check(latitude);
  }
}

TEST_F(SeriesTest, MomentsOfTheYears2000OnStoreTheSeriesPositions) {
  std::printf("Stored positions of whole moments against the generator, arcminutes:\n");
  ErrorStats longitude{"longitude", series_tolerance + float_rounding};
  ErrorStats latitude{"latitude", series_tolerance + latitude_rounding};
  for (const Row& row : rows_) {
    const astro::Moment m = moment_of(row);
    ASSERT_EQ(m.ephemeris, astro::Ephemeris::series) << row_name(row);
    EXPECT_NEAR(m.jd0 + m.ut_hours / 24, number(row, "jd_ut"), 1e-7) << row_name(row);
    for (int b = astro::body::sun; b <= astro::body::pluto; ++b) {
      const std::string name = body_names[b];
      longitude.add(longitude_error(std::fabs(m.longitude[b]), number(row, name + "_lon")),
                    row_name(row) + " " + name);
      latitude.add(
          std::fabs(astro::dms_to_decimal(m.latitude[b]) - number(row, name + "_lat")) * 60,
          row_name(row) + " " + name);
      // The sign follows the daily motion wherever the generator's is clear.
      const double speed = number(row, name + "_speed");
      if (b != astro::body::moon && std::fabs(speed) > 1e-4) {
        EXPECT_EQ(m.longitude[b] < 0, speed < 0) << name << " at " << row_name(row);
      }
    }
    EXPECT_GT(m.longitude[astro::body::moon], 0) << "the Moon carries no retrograde sign";
  }
  report_and_check(longitude);
  report_and_check(latitude);
}

// Midnight UT of a day, at Greenwich.
astro::Moment greenwich_midnight(int year, int month, int day) {
  return astro::compute_moment({.year = year, .month = month, .day = day}, {},
                               astro::Mode::motions);
}

TEST(Series, RetrogradeSignTurnsAtTheStations) {
  // Stations of 2020 and 2025 (day of the station, UT); the sign is checked at the
  // midnights a day before and two days after.
  const struct {
    int body;
    int year, month, day;
    bool turns_retrograde;
  } stations[] = {
      {astro::body::mercury, 2020, 2, 17, true}, {astro::body::mercury, 2020, 3, 10, false},
      {astro::body::mercury, 2025, 3, 15, true}, {astro::body::venus, 2020, 5, 13, true},
      {astro::body::venus, 2020, 6, 25, false},  {astro::body::venus, 2025, 3, 2, true},
      {astro::body::mars, 2020, 9, 9, true},     {astro::body::mars, 2020, 11, 14, false},
      {astro::body::jupiter, 2020, 5, 14, true}, {astro::body::jupiter, 2025, 11, 11, true},
      {astro::body::saturn, 2020, 5, 11, true},  {astro::body::saturn, 2020, 9, 29, false},
      {astro::body::uranus, 2020, 1, 11, false}, {astro::body::uranus, 2020, 8, 15, true},
      {astro::body::neptune, 2020, 6, 23, true}, {astro::body::neptune, 2020, 11, 29, false},
      {astro::body::pluto, 2020, 4, 25, true},   {astro::body::pluto, 2020, 10, 4, false},
  };
  for (const auto& s : stations) {
    const float before = greenwich_midnight(s.year, s.month, s.day - 1).longitude[s.body];
    const float after = greenwich_midnight(s.year, s.month, s.day + 2).longitude[s.body];
    const std::string name = std::string(body_names[s.body]) + " " + std::to_string(s.year) + "-" +
                             std::to_string(s.month) + "-" + std::to_string(s.day);
    EXPECT_EQ(before < 0, !s.turns_retrograde) << name;
    EXPECT_EQ(after < 0, s.turns_retrograde) << name;
  }
}

TEST(Series, TheDateDecidesTheMethod) {
  const struct {
    astro::Date date;
    astro::Ephemeris expected;
  } cases[] = {
      {{1900, 1, 1}, astro::Ephemeris::elements},
      {{1999, 12, 31}, astro::Ephemeris::elements},
      {{2000, 1, 1}, astro::Ephemeris::series},
      {{2099, 12, 31}, astro::Ephemeris::series},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(astro::ephemeris_for(c.date), c.expected) << c.date.year;
  }
}

TEST(Series, The31December1999KeepsTheElementsAndThe1January2000TakesTheSeries) {
  // Late on 31 December 1999 local time is already 2000 in universal time: the date
  // still keeps the element table, bit for bit.
  const astro::MomentInput late{.clock = "2300", .zone = 5};
  const astro::Moment old_year = astro::compute_moment({1999, 12, 31}, late, astro::Mode::natal);
  EXPECT_EQ(old_year.ephemeris, astro::Ephemeris::elements);
  EXPECT_GT(old_year.jd0 + old_year.ut_hours / 24, 2451544.5);  // past 2000 January 1, 0h UT
  const astro::BodyPositions table =
      astro::compute_bodies(old_year.t, old_year.t2, old_year.obliquity, astro::Mode::natal);
  for (int b = astro::body::sun; b <= astro::body::node; ++b) {
    EXPECT_EQ(old_year.longitude[b], table.longitude[b]) << b;
    EXPECT_EQ(old_year.latitude[b], table.latitude[b]) << b;
  }

  // Midnight UT of 1 January 2000 under both methods, as a daily record of
  // 31 December 1999 ends and one of 1 January 2000 begins: the step of the change.
  const astro::Moment series = astro::compute_moment({2000, 1, 1}, {}, astro::Mode::motions);
  const astro::Moment elements = astro::compute_moment(
      {2000, 1, 1}, {.ephemeris = astro::Ephemeris::elements}, astro::Mode::motions);
  EXPECT_EQ(series.ephemeris, astro::Ephemeris::series);
  EXPECT_EQ(elements.ephemeris, astro::Ephemeris::elements);
  const astro::SeriesTable& s = astro::series_table();
  std::printf("Step at 2000 January 1, 0h UT, arcminutes:\n");
  for (int b = astro::body::sun; b <= astro::body::pluto; ++b) {
    const astro::SeriesPosition p = s.position(b, 2451544.5);
    EXPECT_NEAR(std::fabs(series.longitude[b]), p.longitude, 1e-4) << b;
    const double step =
        longitude_error(std::fabs(series.longitude[b]), std::fabs(elements.longitude[b]));
    std::printf("  %-8s %6.2f'\n", body_names[b], step);
    EXPECT_LT(step, 1.5) << body_names[b];
  }
  // The node, houses and angles keep their formulas.
  for (int b = astro::body::node; b <= astro::body::count; ++b) {
    EXPECT_EQ(series.longitude[b], elements.longitude[b]) << b;
  }
  EXPECT_EQ(series.cusp, elements.cusp);
  EXPECT_EQ(series.sidereal_time, elements.sidereal_time);
}

TEST(Series, TheBuiltInTableCoversTheYearsWithEveryBody) {
  const astro::SeriesTable& table = astro::series_table();
  EXPECT_LE(table.first_jd(), 2451544.5 - 2);  // 2000 January 1, 0h UT, with two days
  EXPECT_GE(table.last_jd(), 2488069.5 + 2);   // 2100 January 1, 0h UT
  EXPECT_NE(table.provenance().find("Moshier"), std::string::npos) << table.provenance();
  for (int b = astro::body::sun; b <= astro::body::pluto; ++b) {
    EXPECT_GT(table.segment_count(b), 0u) << b;
  }
  std::printf("table: %zu bytes, %s\n", astro::built_in_series_table_bytes().size(),
              table.provenance().c_str());
}

TEST(Series, AMissingOrDamagedTableIsAnErrorNamingTheFile) {
  const std::span<const unsigned char> good = astro::built_in_series_table_bytes();
  const std::vector<unsigned char> bytes(good.begin(), good.end());
  auto damaged = [&](auto change) {
    std::vector<unsigned char> copy = bytes;
    change(copy);
    return copy;
  };
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* expected;
  } cases[] = {
      {"empty", {}, "is missing"},
      {"a byte of a coefficient", damaged([](auto& b) { b[b.size() / 2] ^= 0x10; }),
       "checksum does not match"},
      {"cut short", damaged([](auto& b) { b.resize(b.size() - 100); }), "length is wrong"},
      {"only a header", damaged([](auto& b) { b.resize(12); }), "ends early"},
      {"another version", damaged([](auto& b) { b[8] = 2; }), "format version 2"},
      {"another file", damaged([](auto& b) { b[0] = 'X'; }), "not an ephemeris table"},
  };
  for (const auto& c : cases) {
    try {
      astro::parse_series_table(c.bytes, "EPHEM.DAT");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const astro::SeriesTableError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("EPHEM.DAT"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
  }
  EXPECT_NO_THROW(astro::parse_series_table(bytes, "EPHEM.DAT"));
}

}  // namespace
