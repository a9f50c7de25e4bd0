#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "astro/astronomy.h"
#include "astro/number_text.h"
#include "motions/motions_ephemerides.h"
#include "motions/motions_program.h"
#include "motions_fixture.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shared/date_text.h"

namespace {

using motions_fixture::file_lines;
using motions_fixture::options;

const std::string kMarker(1, '\xf7');

// Whether any row of the work area holds the text.
bool work_area_shows(const platform::Screen& screen, const std::string& text) {
  for (int row = 3; row <= 23; ++row) {
    if (screen.text(row, 1, platform::kCols).find(text) != std::string::npos) return true;
  }
  return false;
}

// Line n (from 1) of the day record `day` (from 1) of a daily place file.
const std::string& record_line(const std::vector<std::string>& lines, int day, int n) {
  return lines.at(static_cast<std::size_t>(7 + (day - 1) * motions::kRecordLines + n - 1));
}

astro::Moment midnight_at(const char* date, int daylight_flag) {
  return astro::compute_moment({.date = date,
                                .clock = "0000",
                                .zone = 5,
                                .daylight_flag = daylight_flag,
                                .longitude = 75.00,
                                .latitude = 40.00},
                               astro::Mode::motions);
}

class MotionsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    motions_fixture::copy_holidays();
    motions_fixture::write_subject("MARY", options("9103", "M"));
    motions_fixture::write_planners("MARY\r\n");
  }
  test_support::TempDir dir_;
};

TEST_F(MotionsRun, OnePlannerOfOneMonthEndToEnd) {
  platform::HeadlessPlatform p;
  EXPECT_EQ(motions::run(p, kMarker), 0);
  const platform::Screen& screen = p.screen();
  EXPECT_EQ(screen.text(1, 1, 38), "Moravel Personal Planner   version 1.9");
  EXPECT_EQ(screen.text(25, 66, 13), "(part 2 of 2)");
  EXPECT_EQ(screen.attribute_at(25, 72),
            platform::make_attribute(platform::kBlack, platform::kGrey));
  EXPECT_EQ(screen.text(24, 1, 64),
            " If you don't want to run this program now, press `ESC' to quit.");
  EXPECT_EQ(p.sounds.log.size(), 4u);
  // The second part from the cleared work area: an empty line, the planner's own line,
  // then its dates and dots.
  EXPECT_EQ(screen.text(4, 1, platform::kCols), "Building: MARY" + std::string(66, ' '));
  EXPECT_EQ(screen.text(5, 1, 6), "910301");

  const std::vector<std::string> header = {
      "HOLIDAYS", "PHILADELPHIA, PA", " 31", "910301", "5", "75.00", "40.00"};
  const std::vector<std::string> loc = file_lines("N40W75.LOC");
  ASSERT_EQ(loc.size(), 7u + 31 * motions::kRecordLines);
  EXPECT_EQ(std::vector<std::string>(loc.begin(), loc.begin() + 7), header);

  // The first two midnights straight from the engine: March 1991 is standard time.
  const astro::Moment first = midnight_at("910301", 0);
  const astro::Moment second = midnight_at("910302", 0);
  EXPECT_EQ(record_line(loc, 1, 1), astro::number_text(first.sidereal_time));
  EXPECT_EQ(record_line(loc, 1, 2), astro::number_text(first.longitude[astro::body::moon]));
  EXPECT_EQ(record_line(loc, 1, 51), astro::number_text(first.longitude[astro::body::sun]));
  EXPECT_EQ(record_line(loc, 1, 98), astro::number_text(first.longitude[astro::body::pluto]));
  EXPECT_EQ(record_line(loc, 2, 1), astro::number_text(second.sidereal_time));
  // The Moon at the second midnight closes the first record.
  EXPECT_NEAR(std::stod(record_line(loc, 1, 50)), second.longitude[astro::body::moon], 1e-4);

  EXPECT_TRUE(platform::file_exists("N40W75.VOC"));
  EXPECT_TRUE(platform::file_exists("MARY.PLN"));
}

TEST_F(MotionsRun, ASecondRunSkipsCompletePlaces) {
  {
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0);
  }
  // Dated back a day: a rebuild would give the file a new time.
  const auto dated = std::filesystem::last_write_time("N40W75.LOC") - std::chrono::hours(24);
  std::filesystem::last_write_time("N40W75.LOC", dated);
  platform::HeadlessPlatform again;
  ASSERT_EQ(motions::run(again, kMarker), 0);
  EXPECT_EQ(std::filesystem::last_write_time("N40W75.LOC"), dated);
  motions::PlaceRecord place;
  motions::PlaceListReader list;
  list.open();
  ASSERT_TRUE(list.next(place));
  EXPECT_TRUE(motions::place_files_complete(place));

  // A changed zone changes the place record and forces a rebuild.
  test_support::write_file("MARY.NAT",
                           motions_fixture::subject_record(options("9103", "M"), "N40W75",
                                                           "6,75.10,40.00,PHILADELPHIA, PA"));
  platform::HeadlessPlatform changed;
  ASSERT_EQ(motions::run(changed, kMarker), 0);
  EXPECT_EQ(file_lines("N40W75.LOC").at(4), "6");
}

TEST_F(MotionsRun, AFileCutShortIsBuiltAgain) {
  {
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0);
  }
  // A cancelled run leaves the lunar event file without its end record.
  std::string voc = test_support::read_file("N40W75.VOC");
  test_support::write_file("N40W75.VOC", voc.substr(0, voc.size() / 2));
  motions::PlaceListReader list;
  list.open();
  motions::PlaceRecord place;
  ASSERT_TRUE(list.next(place));
  EXPECT_FALSE(motions::place_files_complete(place));
  platform::HeadlessPlatform p;
  ASSERT_EQ(motions::run(p, kMarker), 0);
  EXPECT_EQ(test_support::read_file("N40W75.VOC"), voc);
}

TEST_F(MotionsRun, ADamagedDailyPlaceFileIsReportedThenBuiltAgain) {
  {
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0);
  }
  const std::string loc = test_support::read_file("N40W75.LOC");
  // The header still matches the place, a record holds garbage.
  std::string damaged = loc;
  damaged.replace(damaged.size() / 2, 3, "x?x");
  test_support::write_file("N40W75.LOC", damaged);
  platform::HeadlessPlatform reported("<ENTER>");
  EXPECT_EQ(motions::run(reported, kMarker), 1);
  EXPECT_EQ(reported.screen().text(9, 2, 47), "I tried to read file N40W75.LOC, but it failed!");
  EXPECT_FALSE(platform::file_exists("MARY.PLN"));
  platform::HeadlessPlatform next;
  ASSERT_EQ(motions::run(next, kMarker), 0);
  EXPECT_EQ(test_support::read_file("N40W75.LOC"), loc);
}

// The place of the sample subject, as "MOTIONS" gives it back.
motions::PlaceRecord philadelphia(int day_count) {
  return {.code = "N40W75",
          .holidays = "HOLIDAYS",
          .place_name = "PHILADELPHIA, PA",
          .day_count = day_count,
          .day_count_text = motions::list_number(day_count),
          .start_date = "910301",
          .zone = "5",
          .longitude = "75.00",
          .latitude = "40.00"};
}

// The day lines of a planner transit file.
std::vector<std::string> day_lines(const std::string& file) {
  std::vector<std::string> days;
  for (const std::string& line : file_lines(file)) {
    if (line.starts_with(":")) days.push_back(line.substr(1));
  }
  return days;
}

TEST_F(MotionsRun, ALengthCodeThatIsNoneGivesOneMonth) {
  // natal checks the length only when an appointment book is wanted, so a
  // record may hold P() or any text there.
  for (const char* length : {"", "Z"}) {
    SetUp();
    motions_fixture::write_subject("MARY", options("9103", length));
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0) << length;
    const std::vector<std::string> days = day_lines("MARY.PLN");
    ASSERT_EQ(days.size(), 31u) << length;
    EXPECT_EQ(days.back(), "910331") << length;
  }
}

TEST_F(MotionsRun, PlannerPeriodsEndWithTheLastDayOf2099) {
  struct Case {
    const char* use_date;
    const char* length;
    std::size_t days;  // day lines and place records
    const char* first_day;
  } cases[] = {
      {"209912", "M", 31, "20991201"},
      // Twelve months from June 2099 would run past the years the system covers.
      {"209906", "Y", 214, "20990601"},
  };
  for (const auto& c : cases) {
    SetUp();
    motions_fixture::write_subject("MARY", options(c.use_date, c.length));
    platform::HeadlessPlatform p;
    ASSERT_EQ(motions::run(p, kMarker), 0) << c.use_date;
    const std::vector<std::string> days = day_lines("MARY.PLN");
    ASSERT_EQ(days.size(), c.days) << c.use_date;
    EXPECT_EQ(days.front(), c.first_day) << c.use_date;
    EXPECT_EQ(days.back(), "20991231") << c.use_date;
    const std::vector<std::string> loc = file_lines("N40W75.LOC");
    ASSERT_EQ(loc.size(), 7 + c.days * motions::kRecordLines) << c.use_date;
    // The last record ends at 24:00 on 20991231, not at a midnight of 2100.
    const astro::Moment end = astro::compute_moment(
        {.date = "20991231", .clock = "2400", .zone = 5, .longitude = 75.00, .latitude = 40.00},
        astro::Mode::motions);
    EXPECT_NEAR(std::stod(record_line(loc, static_cast<int>(c.days), 50)),
                end.longitude[astro::body::moon], 1e-4)
        << c.use_date;
    for (const std::string& line : file_lines("N40W75.VOC")) {
      EXPECT_GE(shared::date_order(line.substr(0, line.find(','))), shared::date_order(c.first_day))
          << c.use_date << ": " << line;
    }
  }
}

TEST_F(MotionsRun, APlannerFromNovember1999RunsIntoTheYear2000) {
  // Three months from November 1999: the dates of every file are six digits
  // up to 991231 and eight from 20000101 on.
  motions_fixture::write_subject("MARY", options("9911", "Q"));
  platform::HeadlessPlatform p;
  ASSERT_EQ(motions::run(p, kMarker), 0);
  const std::vector<std::string> days = day_lines("MARY.PLN");
  ASSERT_EQ(days.size(), 92u);
  EXPECT_EQ(days[0], "991101");
  EXPECT_EQ(days[60], "991231");
  EXPECT_EQ(days[61], "20000101");
  EXPECT_EQ(days[91], "20000131");
  const std::vector<std::string> loc = file_lines("N40W75.LOC");
  EXPECT_EQ(loc.at(2), " 93");
  EXPECT_EQ(loc.at(3), "991101");
  // The record of 1 January 2000 starts at its own midnight.
  EXPECT_EQ(record_line(loc, 62, 1), astro::number_text(midnight_at("20000101", 0).sidereal_time));
  // That midnight ends the record of 31 December 1999 with the element table and
  // begins the record of 1 January 2000 with the series: no record mixes the two.
  astro::MomentInput turn{
      .date = "20000101", .clock = "0000", .zone = 5, .longitude = 75.00, .latitude = 40.00};
  const astro::Moment series = astro::compute_moment(turn, astro::Mode::motions);
  turn.ephemeris = astro::Ephemeris::elements;
  const astro::Moment elements = astro::compute_moment(turn, astro::Mode::motions);
  ASSERT_NE(series.longitude[astro::body::moon], elements.longitude[astro::body::moon]);
  EXPECT_NEAR(std::stod(record_line(loc, 61, 50)), elements.longitude[astro::body::moon], 1e-4);
  EXPECT_EQ(record_line(loc, 62, 2), astro::number_text(series.longitude[astro::body::moon]));
  EXPECT_EQ(record_line(loc, 62, 51), astro::number_text(series.longitude[astro::body::sun]));

  const std::vector<std::string> events = file_lines("N40W75.VOC");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "991299,0,0,0,0");
  long previous = 0;
  bool six = false, eight = false;
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    const std::string date = events[i].substr(0, events[i].find(','));
    const long order = shared::date_order(date);
    EXPECT_LE(previous, order) << events[i];
    EXPECT_EQ(date.size(), order < 20000000 ? 6u : 8u) << events[i];
    (order < 20000000 ? six : eight) = true;
    previous = order;
  }
  EXPECT_TRUE(six && eight);
}

TEST_F(MotionsRun, MidnightsAroundTheClockChangesOfAPeriod) {
  // One place from March 1991 to November 1992: daylight time from 910407
  // to 911027 and from 920405 to 921025. The clock changes at 2 AM, so the
  // midnight that starts a change day keeps the time of the day before.
  const motions::PlaceRecord place = philadelphia(641);
  platform::HeadlessPlatform p;
  motions::TimeEstimate estimate;
  estimate.start(0, place.day_count);
  motions::build_place_files(p, place, estimate);
  EXPECT_FALSE(work_area_shows(p.screen(), "Warning!"));

  const std::vector<std::string> loc = file_lines("N40W75.LOC");
  ASSERT_EQ(loc.size(), 7u + 641 * motions::kRecordLines);
  // The record of a date holds the sidereal time of the midnight that
  // starts it.
  struct Case {
    const char* date;
    int day;  // record number from 910301
    int daylight_flag;
  } cases[] = {
      {"910406", 37, 0},   {"910407", 38, 0},   {"910408", 39, -1},  {"911026", 240, -1},
      {"911027", 241, -1}, {"911028", 242, 0},  {"920404", 401, 0},  {"920405", 402, 0},
      {"920406", 403, -1}, {"920601", 459, -1}, {"921024", 604, -1}, {"921025", 605, -1},
      {"921026", 606, 0},  {"921130", 641, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(record_line(loc, c.day, 1),
              astro::number_text(midnight_at(c.date, c.daylight_flag).sidereal_time))
        << c.date;
  }
  EXPECT_EQ(estimate.counter(), 642);
}

TEST_F(MotionsRun, HolidaysWithoutDaylightDatesGiveTheWarning) {
  test_support::write_file("HOLIDAYS.DAT", "910101,New Year's Day\r\n910704,Independence Day\r\n");
  platform::HeadlessPlatform p;
  p.screen().set_band(3, 23);
  motions::TimeEstimate estimate;
  motions::build_place_files(p, philadelphia(31), estimate);
  EXPECT_TRUE(work_area_shows(
      p.screen(), "Warning!  Holiday file doesn't contain required daylight savings time dates."));
  EXPECT_TRUE(work_area_shows(p.screen(), " building: N40W75"));
}

TEST_F(MotionsRun, EscapeAndNoContinuesEscapeAndYesEnds) {
  platform::HeadlessPlatform declined("<ESC>n<ENTER>");
  EXPECT_EQ(motions::run(declined, kMarker), 0);
  EXPECT_EQ(declined.keys.left(), 0u);
  EXPECT_EQ(file_lines("N40W75.LOC").size(), 7u + 31 * motions::kRecordLines);

  platform::delete_file("N40W75.VOC");
  platform::HeadlessPlatform cancelled("<ESC>Y<ENTER>");
  EXPECT_THROW(motions::run(cancelled, kMarker), platform::ProgramExit);
  // Cancelled after the first midnight: the screen of part 1 with the prompt.
  const platform::Screen& screen = cancelled.screen();
  const auto highlighted = platform::make_attribute(platform::kBlack, platform::kGrey);
  EXPECT_EQ(screen.text(1, 1, 38), "Moravel Personal Planner   version 1.9");
  EXPECT_EQ(screen.text(24, 1, 62),
            "You pressed the `ESC' key.  Do you want to cancel immediately?");
  EXPECT_EQ(screen.text(25, 1, 61),
            " time estimate: ? minutes    (estimate is being calculated)  ");
  EXPECT_EQ(screen.text(25, 66, 13), "(part 1 of 2)");
  EXPECT_EQ(screen.attribute_at(25, 70),
            platform::make_attribute(platform::kWhite, platform::kBlack));
  for (int column = 71; column <= 73; ++column)
    EXPECT_EQ(screen.attribute_at(25, column), highlighted);
  EXPECT_EQ(screen.text(4, 1, 17), " building: N40W75");
  EXPECT_FALSE(platform::file_exists("N40W75.VOC") &&
               test_support::read_file("N40W75.VOC").find("991299,0,0,0,0") != std::string::npos);
}

TEST_F(MotionsRun, FailuresEndTheRunOnTheFailureScreen) {
  struct Case {
    const char* name;
    const char* remove;  // the file taken away before the run
    const char* sentence;
  } cases[] = {
      {"no planners list", "PLANNERS", "I tried to read file PLANNERS, but it failed! "},
      {"no subject record", "MARY.NAT", "I tried to read file MARY.NAT, but it failed! "},
      {"no holidays file", "HOLIDAYS.DAT",
       "I tried to read holidays file HOLIDAYS.DAT, but it failed! "},
  };
  for (const auto& c : cases) {
    SetUp();
    platform::delete_file(c.remove);
    // ESC there beeps and leaves the screen as it is: the work is over.
    platform::HeadlessPlatform p("<ESC><ENTER>");
    EXPECT_EQ(motions::run(p, kMarker), 1) << c.name;
    EXPECT_EQ(p.screen().text(9, 2, static_cast<int>(std::string(c.sentence).size())), c.sentence)
        << c.name;
    EXPECT_EQ(p.sounds.log, std::vector<std::string>{"beep"}) << c.name;
    EXPECT_EQ(p.screen().text(24, 1, platform::kCols), std::string(platform::kCols, ' ')) << c.name;
  }
}

TEST_F(MotionsRun, AnEmptyPlannersListComputesNothing) {
  motions_fixture::write_planners("");
  platform::HeadlessPlatform p;
  EXPECT_EQ(motions::run(p, kMarker), 0);
  EXPECT_EQ(test_support::read_file("MOTIONS"), "");
  EXPECT_FALSE(platform::file_exists("N40W75.LOC"));
}

TEST_F(MotionsRun, WithoutTheMarkerTheMenuProgramIsStarted) {
  test_support::write_file("MORAVEL.OPT", "/E:C:\\PLANS\\\r\n");
  platform::HeadlessPlatform p("<ENTER>");
  EXPECT_EQ(motions::run(p, ""), 1);
  ASSERT_EQ(p.launches.starts.size(), 1u);
  EXPECT_EQ(p.launches.starts[0].program, "C:\\PLANS\\MORAVEL");
  EXPECT_FALSE(platform::file_exists("MOTIONS"));
}

}  // namespace
