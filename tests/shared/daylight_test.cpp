#include <gtest/gtest.h>

#include "shared/holidays.h"
#include "test_support.h"

using shared::DaylightRecord;
using shared::is_daylight;

TEST(Daylight, OneYear) {
  std::vector<DaylightRecord> r = {{"910407", true}, {"911027", false}};
  struct {
    const char* date;
    bool daylight;
  } cases[] = {{"910406", false}, {"910407", true},  {"910815", true},
               {"911026", true},  {"911027", false}, {"910101", false}};
  for (const auto& c : cases) EXPECT_EQ(is_daylight(c.date, r), c.daylight) << c.date;
}

TEST(Daylight, PeriodAcrossTheTurnOfTheYear) {
  std::vector<DaylightRecord> r = {{"911027", false}, {"920405", true}};
  EXPECT_TRUE(is_daylight("910915", r));
  EXPECT_FALSE(is_daylight("911115", r));
  EXPECT_TRUE(is_daylight("920501", r));
}

TEST(Daylight, ReadsEveryRecordOfTheFile) {
  test_support::TempDir dir;
  test_support::write_file("HOL.DAT",
                           "910101,New Year's Day\r\n"
                           "910407,Daylight saving time begins\r\n"
                           "910704,Independence Day\r\n"
                           "911027,daylight Saving Time ends\r\n"
                           "920405,DayLight saving time begins\r\n"
                           "921025,Daylight saving time ends\r\n");
  // A 15-month place period from 910301 has both summers in daylight time.
  auto d = shared::read_daylight_dates("HOL", "910301");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->found, -1);
  ASSERT_EQ(d->records.size(), 4u);
  struct {
    const char* date;
    bool daylight;
  } cases[] = {{"910301", false}, {"910407", true}, {"911027", false}, {"920404", false},
               {"920405", true},  {"921024", true}, {"921025", false}};
  for (const auto& c : cases) EXPECT_EQ(is_daylight(c.date, d->records), c.daylight) << c.date;

  // A period whose first record is the 910407 start still sees it.
  d = shared::read_daylight_dates("HOL", "910401");
  EXPECT_EQ(d->found, -1);
  for (const char* date : {"910401", "910406"}) EXPECT_FALSE(is_daylight(date, d->records));
  EXPECT_TRUE(is_daylight("910407", d->records));

  // Nothing after the period start: not found, the caller warns.
  EXPECT_EQ(shared::read_daylight_dates("HOL", "930101")->found, 0);
  EXPECT_FALSE(shared::read_daylight_dates("MISSING", "910101"));
  std::filesystem::create_directory("sub");
  test_support::write_file("sub/HOL.DAT", "910407,Daylight saving time begins\r\n");
  EXPECT_FALSE(shared::read_daylight_dates("sub/HOL", "910101"));  // only the current directory
}

TEST(Daylight, NoDaylightRecordsMeansStandardTime) {
  test_support::TempDir dir;
  test_support::write_file("HOL.DAT", "660101,New Year's Day\r\n660704,Independence Day\r\n");
  auto d = shared::read_daylight_dates("HOL", "660101");
  EXPECT_EQ(d->found, 0);
  EXPECT_FALSE(is_daylight("660615", d->records));
  // Before the first record, the first one after the date decides.
  std::vector<DaylightRecord> end_only = {{"661030", false}};
  EXPECT_TRUE(is_daylight("660901", end_only));
}

TEST(Daylight, ADamagedLineCostsOnlyItself) {
  test_support::TempDir dir;
  test_support::write_file("HOL.DAT",
                           "910101,New Year's Day\r\n"
                           "\r\n"
                           "garbage without a comma\r\n"
                           "910407,Daylight saving time begins\r\n"
                           "911027,Daylight saving time ends\r\n");
  auto d = shared::read_daylight_dates("HOL", "910101");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->found, -1);
  EXPECT_EQ(d->records.size(), 2u);
}

// The clock changes at 2 AM: the midnight that starts a date keeps the time
// of the day before. Read from the shipped holidays file for 1992.
TEST(Daylight, MidnightsAroundTheChangesOf1992) {
  test_support::TempDir dir;
  test_support::write_file("HOLIDAYS.DAT",
                           test_support::read_file(test_support::source_path("data/HOLIDAYS.DAT")));
  auto d = shared::read_daylight_dates("HOLIDAYS", "920101");
  ASSERT_TRUE(d);
  struct {
    const char* date;
    int midnight_flag;  // of the midnight that starts the date
    int day_flag;       // of the date itself
  } cases[] = {
      {"920404", 0, 0},   {"920405", 0, -1},  {"920406", -1, -1},  // spring
      {"921024", -1, -1}, {"921025", -1, 0},  {"921026", 0, 0},    // autumn
      {"920101", 0, 0},   {"920701", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shared::midnight_daylight_flag(c.date, d->records), c.midnight_flag) << c.date;
    EXPECT_EQ(shared::daylight_flag(c.date, d->records), c.day_flag) << c.date;
  }
}

// Later years in the shipped file: the records of 2000 on carry eight
// digits, and the law of 2007 moved the changes to March and November.
TEST(Daylight, TheChangesOfLaterYearsInBothDateForms) {
  test_support::TempDir dir;
  test_support::write_file("HOLIDAYS.DAT",
                           test_support::read_file(test_support::source_path("data/HOLIDAYS.DAT")));
  for (const char* start : {"991101", "20270101"}) {
    auto d = shared::read_daylight_dates("HOLIDAYS", start);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->found, -1) << start;
  }
  auto d = shared::read_daylight_dates("HOLIDAYS", "20270101");
  struct {
    const char* date;
    int midnight_flag;
    int day_flag;
  } cases[] = {
      {"991231", 0, 0},    {"19991231", 0, 0},  {"20000401", 0, 0},   {"20000402", 0, -1},
      {"20270313", 0, 0},  {"20270314", 0, -1}, {"20270315", -1, -1}, {"20271106", -1, -1},
      {"20271107", -1, 0}, {"20271108", 0, 0},  {"991030", -1, -1},   {"991031", -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shared::midnight_daylight_flag(c.date, d->records), c.midnight_flag) << c.date;
    EXPECT_EQ(shared::daylight_flag(c.date, d->records), c.day_flag) << c.date;
  }
}
