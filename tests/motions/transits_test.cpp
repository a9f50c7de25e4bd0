/*
 * Checks how transits of moving bodies to natal points are found, timed and written to a planner
 * transit file. The first tests take the arithmetic alone: the windows round an aspect, the start,
 * exact and end minutes of a day, and the natal points carried on by precession. The PlannerFiles
 * tests then write a subject record, a daily place file and a lunar event file into a directory of
 * their own, run build_planner_file and compare the lines it leaves. LunarTexts keeps its place
 * between planners, so a test that needs the first texts starts with a new one. Damaged or
 * cancelled runs must leave no transit file cut short.
 */
#include "motions/transits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "motions/daily_place_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "test_support.h"

namespace motions {
namespace {

// Angles are thousandths of a degree, and 0 in the expected columns means outside the window.
// Conjunctions are centred on 360000 rather than 0, so a close one can't be taken for that 0. An
// aspect on the far side of the circle is shifted, not mirrored: a sextile at 301000 loses 240000
// and gives 61000, a square at 268000 loses 180000 and gives 88000. The value therefore still
// falls as a direct body moves on, on both sides.
TEST(Transits, NormaliseWindows) {
  struct Case {
    const char* name;
    Thousandths x;  // natal point - moving body
    Aspect aspect;
    Thousandths wide, narrow;
  };
  using enum Aspect;
  const Case cases[] = {
      {"conjunction, body behind", 1500, conjunction, 361500, 361500},
      {"conjunction, body ahead", -800, conjunction, 359200, 359200},
      // Across 0 Aries: natal 0.500 and the body at 359.682, and the reverse.
      {"conjunction across 0 Aries, body behind", 500 - 359682, conjunction, 360818, 360818},
      {"conjunction across 0 Aries, body ahead", 359682 - 500, conjunction, 359182, 359182},
      {"conjunction wide only", 8000, conjunction, 368000, 0},
      {"conjunction wide ends excluded", -10000, conjunction, 0, 0},
      {"conjunction wide upper end excluded", 9000, conjunction, 0, 0},
      {"conjunction narrow end excluded", -3000, conjunction, 357000, 0},
      {"sextile, point ahead", 61000, sextile, 61000, 61000},
      {"sextile, point ahead through 0 Aries", 61000 - 360000, sextile, 61000, 61000},
      {"sextile, body ahead", 301000 - 360000, sextile, 61000, 61000},
      {"sextile, body ahead, positive x", 301000, sextile, 61000, 61000},
      {"square near 270", 268000, square, 88000, 88000},
      {"trine near 240", -119000, trine, 121000, 121000},
      {"trine narrow end excluded", 117000, trine, 117000, 0},
      {"opposition", -181000, opposition, 179000, 179000},
      {"opposition far", 100000, opposition, 0, 0},
  };
  // Both windows are asked with the same x, since a body can be inside the wide one and outside
  // the narrow one, as 8000 is for a conjunction.
  for (const Case& c : cases) {
    EXPECT_EQ(normalise_wide(c.x, c.aspect), c.wide) << c.name;
    EXPECT_EQ(normalise_narrow(c.x, c.aspect), c.narrow) << c.name;
  }
}

// The orb is uneven: it reaches 2 degrees while the point lies ahead of the body and 1 degree once
// the body is past it, whichever way the body moves. A moment is dated at the middle of the step
// it falls in. A start of -1 means in orb already at the first midnight, an end of 1441 still in
// orb at the last, and an exact minute of 0 that the aspect isn't perfected that day; three zeros
// mean no transit.
TEST(Transits, TimesOfOneDay) {
  struct Case {
    const char* name;
    Thousandths point;
    std::vector<Thousandths> values;
    int step_minutes;
    bool direct;
    Aspect aspect;
    TransitTimes expected;
  };
  // The Moon from 99.500 to 100.700 in its fifth step, 1.2 degrees a step.
  std::vector<Thousandths> moon;
  // Value 4 belongs to minute 120 and value 5 to minute 150, so the point at 100.000 is passed in
  // between and dated 135. The orb is entered at 98.000, between 97.100 and 98.300 (minute 75),
  // and left at 101.000, between 100.700 and 101.900 (minute 165).
  for (int i = 0; i < kMoonValues; ++i) moon.push_back(99500 + (i - 4) * 1200);
  // The Moon through 0 Aries against a natal point at 359.900.
  std::vector<Thousandths> moon_through_aries;
  // The orb runs from 357.900 to 0.900, so the values wrap to 0 before it ends. At 0.250 a step
  // these fall in steps 11, 19 and 23, whose middles are 345, 585 and 705.
  for (int i = 0; i < kMoonValues; ++i) moon_through_aries.push_back((355000 + i * 250) % 360000);
  using enum Aspect;
  const Case cases[] = {
      {"Moon across the point in one step", 100000, moon, 30, true, conjunction, {75, 135, 165}},
      {"Moon conjunct across 0 Aries",
       359900,
       moon_through_aries,
       30,
       true,
       conjunction,
       {345, 585, 705}},
      {"in orb at both midnights, exact during the day",
       231000,
       {230500, 230800, 231100, 231400},
       480,
       true,
       conjunction,
       {-1, 720, 1441}},
      {"only the end of the orb in the day",
       100000,
       {100500, 100600, 100700, 100800, 100900, 101000, 101100, 101200, 101300},
       180,
       true,
       conjunction,
       {-1, 0, 990}},
      {"retrograde body leaving the orb",
       231734,
       {229748, 229740, 229732, 229724},
       480,
       false,
       conjunction,
       {-1, 0, 720}},
      {"retrograde body entering the orb",
       231734,
       {232760, 232740, 232720, 232700},
       480,
       false,
       conjunction,
       {720, 0, 1441}},
      {"square from behind",
       190000,
       {97500, 98500, 99500, 100500},
       480,
       true,
       square,
       {240, 1200, 1441}},
      {"far from every aspect",
       100000,
       {145000, 145100, 145200, 145300},
       480,
       true,
       trine,
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The values cover the day from midnight to midnight with both ends included: four values 480
    // minutes apart or nine values 180 minutes apart span 1440 minutes.
    const TransitTimes t = time_transit(
        c.point, {.values = c.values, .step_minutes = c.step_minutes, .direct = c.direct},
        c.aspect);
    EXPECT_EQ(t.start, c.expected.start) << c.name;
    EXPECT_EQ(t.exact, c.expected.exact) << c.name;
    EXPECT_EQ(t.end, c.expected.end) << c.name;
  }
}

// The points are the ten bodies, then the Midheaven and the Ascendant, in thousandths from 0 up to
// but not including 360000. Precession moves all of them on by one degree in 72 years between
// birth and planner year. A negative longitude marks a retrograde body, so its sign is dropped
// before the shift: -40.5 gives 40500 + 569 = 41069.
TEST(Transits, NatalPointsWithPrecession) {
  std::array<double, 10> longitudes = {359.682, 10, 20, 30, -40.5, 50, 60, 70, 80, 90};
  // 1991 - 1950 = 41 years: round(41·5000/360) = round(569.44) = 569 thousandths.
  const NatalPoints points = natal_points(123.456, 200.5, longitudes, 91, 50);
  EXPECT_EQ(points[0], 251) << "Sun 359.682 carried past 360";
  EXPECT_EQ(points[4], 41069) << "retrograde sign dropped";
  EXPECT_EQ(points[10], 20500 + 569) << "Midheaven = C(4) + 180, reduced below 360";
  EXPECT_EQ(points[11], 123456 + 569) << "Ascendant = C(1)";
  // Midheaven exactly at 360 becomes 0 Aries.
  EXPECT_EQ(natal_points(0, 180, longitudes, 50, 50)[10], 0);
  // Halves to even: 18 years give 250 exactly; 9 years 125.
  EXPECT_EQ(natal_points(0, 0, longitudes, 59, 50)[1], 10000 + 125);
}

// ---------------------------------------------------------------------------
// Whole planner transit files, in a fresh directory

class PlannerFiles : public ::testing::Test {
 protected:
  // The program opens its files by bare name in the current directory, so the test moves there.
  // The process number in the name keeps test programs that run side by side apart.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("transits_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    write_holidays();
  }

  // The holidays file the place files name: it tells the days the clock
  // changes on.
  static void write_holidays() {
    // The current directory has already changed by now, so the shipped file is reached through
    // source_path and copied under the name the program looks for.
    test_support::write_file(
        "HOLIDAYS.DAT", test_support::read_file(test_support::source_path("data/HOLIDAYS.DAT")));
  }
  void TearDown() override {
    // The old directory is restored before the removal, so the process doesn't stay in a directory
    // that is gone and the next test can start from an empty one.
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // A subject for place N40W75 from March 1991, born 1991: natal Sun at 100,
  // every other point at 300.
  static void write_subject(const std::string& name, const std::string& options) {
    std::vector<std::string> lines = {
        "TITLE", options, "910101,1200,5", "75.10,40.43,PLACE", "N40W75", "5,75.10,40.43,PLACE"};
    lines.resize(18);
    for (double cusp : {300.0, 310.0, 320.0, 120.0, 340.0, 350.0}) {
      lines.push_back(" " + std::to_string(cusp) + " ");
    }
    for (int body = 0; body < 12; ++body) {
      lines.push_back(body == 0 ? " 100 " : " 300 ");
      lines.push_back(" 0 ");
    }
    ASSERT_TRUE(platform::write_lines(name + ".NAT", lines));
  }

  // February and March 1991 (62 records): Saturn stands at 100.5, every
  // other body at 145, out of aspect with the natal points at 300.
  static void write_place(int records) {
    // The header states 62 days whatever number of records is asked for, so a smaller number makes
    // a file that ends too early. Saturn at 100.5 is half a degree past the natal Sun, inside the
    // 1 degree orb from midnight to midnight without being exact, which gives the one line -1, 0,
    // 1441 a day.
    DailyPlaceFileWriter writer;
    ASSERT_TRUE(writer.create("N40W75.LOC"));
    writer.write_header({"HOLIDAYS", "PLACE", " 62", "910201", "5", "75.00", "40.00"});
    DayRecord day;
    day.sidereal_hours = 10.25;
    day.moon.fill(145);
    for (auto& planet : day.fast) planet.fill(145);
    for (auto& planet : day.slow) planet.fill(145);
    day.slow[2].fill(100.5f);  // Saturn
    for (int i = 0; i < records; ++i) writer.write_record(day);
    ASSERT_TRUE(writer.close());
  }

  // A month from `start` whose every day has the Moon cross the natal Sun
  // (100.014 with the precession of 1992) in the step from minute 120 to
  // 150, with Saturn in orb all day.
  static void write_place_with_moon(const std::string& start) {
    DailyPlaceFileWriter writer;
    ASSERT_TRUE(writer.create("N40W75.LOC"));
    writer.write_header({"HOLIDAYS", "PLACE", " 31", start, "5", "75.00", "40.00"});
    DayRecord day;
    day.sidereal_hours = 10.25;
    // The Moon stands at 99.5 at minute 120 and at 100.7 at minute 150, on either side of the
    // natal Sun. One record is written 31 times, so a day with a clock change differs from its
    // neighbours only through the clock.
    for (int i = 0; i < kMoonValues; ++i) day.moon[i] = 99.5f + static_cast<float>(i - 4) * 1.2f;
    for (auto& planet : day.fast) planet.fill(145);
    for (auto& planet : day.slow) planet.fill(145);
    day.slow[2].fill(100.5f);  // Saturn
    for (int i = 0; i < 31; ++i) writer.write_record(day);
    ASSERT_TRUE(writer.close());
  }

  static void write_events() {
    // The event of 910215 lies before the planner's first month and must be passed over. The line
    // dated 991299 ends the file: its date sorts after those before it, and a file without it
    // counts as damaged.
    ASSERT_TRUE(platform::write_lines(
        "N40W75.VOC", {"910215,0,0437,0,L0P", "910301,0,0437,0,L0P", "910302,1300,0,1441,LVA",
                       "910303,-1,0,0200,LVA", "910303,0,-001,0,MRS", "991299,0,0,0,0"}));
  }

  static std::vector<std::string> read(const std::string& name) {
    // A file that can't be read becomes an empty list, so tests check the size before they index
    // into it.
    return platform::read_lines(name).value_or(std::vector<std::string>{});
  }

  std::filesystem::path dir_, old_dir_;
};

// Shows the marked texts with their blanks.
std::string shown(const std::string& marked) {
  // A byte of 128 or more stands for a blank followed by the character 128 lower: 225 becomes a
  // blank and the letter a (97). The cast to unsigned char is needed because plain char may be
  // signed, and such bytes would then be negative and miss the comparison.
  std::string text;
  for (char c : marked) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 128) text += ' ';
    text += static_cast<char>(byte >= 128 ? byte - 128 : byte);
  }
  return text;
}

// Counts the three calls apart, since they differ: days counted include those skipped before the
// planner starts, days processed do not, and a dot stands for a transit line written.
struct CountingProgress : TransitProgress {
  int days_counted = 0;
  int days_processed = 0;
  int dots = 0;
  void day_processed(std::string_view) override { ++days_processed; }
  void transit_written() override { ++dots; }
  void day_counted() override { ++days_counted; }
};

TEST_F(PlannerFiles, DayLinesLunarLinesAndTransits) {
  write_subject("MARY", "A,E,F(2),C(BRAVIK),H(HOLIDAYS),I(9103),P(M),S(B),V(1.6)");
  write_place(62);
  write_events();
  LunarTexts texts;
  CountingProgress progress;
  // The place file starts in February but the planner in March, so the builder has to read past 28
  // records before it writes a line. For a day it writes the day line, then the lunar lines with
  // their texts, then the transits.
  ASSERT_TRUE(build_planner_file("MARY", texts, progress).ok());

  const std::vector<std::string> lines = read("MARY.PLN");
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], ":910301") << "February is skipped: the planner starts in March";
  EXPECT_EQ(shown(lines[1]).substr(0, 40), "0,0437,0,L0PNew moon. This begins a new ");
  EXPECT_EQ(lines[2], "-1, 0, 1441,scr");
  EXPECT_EQ(lines[3], ":910302");
  EXPECT_EQ(shown(lines[4]),
            "1300,0,1441,LVAOthers' scattered activities may interfere. Allow "
            "for confusion. Expect false starts and poor decisions");
  EXPECT_EQ(lines[5], "-1, 0, 1441,scr");
  EXPECT_EQ(lines[6], ":910303");
  EXPECT_EQ(shown(lines[7]).substr(0, 57),
            "-1,0,0200,LVAOthers' need for independence may interfere.");
  // An event such as this one gets no text; it is copied as it stands with only the date taken
  // off.
  EXPECT_EQ(lines[8], "0,-001,0,MRS");
  EXPECT_EQ(lines[9], "-1, 0, 1441,scr");
  // A day line for every day of March, each with its one transit.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == ':'; }), 31);
  EXPECT_EQ(lines.back(), "-1, 0, 1441,scr");
  // The 28 skipped days of February are in this count, while the two below see only the 31 days of
  // March with one transit each.
  EXPECT_EQ(progress.days_counted, 28 + 31);
  EXPECT_EQ(progress.days_processed, 31);
  EXPECT_EQ(progress.dots, 31);

  // A second planner of the same run goes on with the rotation of Aries.
  write_subject("JOHN", "A,E,F(2),C(BRAVIK),H(HOLIDAYS),I(9103),P(M),S(B),V(1.6)");
  // The same LunarTexts object is handed on, so JOHN gets other texts than MARY for the very same
  // events at indexes 4 and 7. A new object per planner would repeat MARY's texts.
  ASSERT_TRUE(build_planner_file("JOHN", texts, progress).ok());
  const std::vector<std::string> second = read("JOHN.PLN");
  ASSERT_GE(second.size(), 8u);
  EXPECT_EQ(shown(second[4]).substr(0, 52), "1300,0,1441,LVAOthers may decide to go their own way");
  EXPECT_EQ(shown(second[7]).substr(0, 45), "-1,0,0200,LVAOthers' powerdrive may interfere");
}

// The lines of one day of a planner transit file, after its day line.
std::vector<std::string> day_in(const std::vector<std::string>& lines, const std::string& date) {
  // A date that isn't in the file gives an empty list, and the last day runs to the end of the
  // file because no further day line follows it.
  auto from = std::find(lines.begin(), lines.end(), ":" + date);
  if (from == lines.end()) return {};
  auto to = std::find_if(from + 1, lines.end(), [](const std::string& l) { return l[0] == ':'; });
  return {from + 1, to};
}

// The day's scale of 1440 minutes is stretched over the real length of the day, cut to a whole
// minute, and moved by an hour once the clock has changed. In spring 75 * 23 / 24 gives 71, still
// before 2:00, while 165 gives 158 and, an hour on, 218. In autumn 75 * 25 / 24 gives 78, and 135
// and 165 give 140 and 171, which lie past the change and read 80 and 111.
TEST_F(PlannerFiles, TransitsOfTheChangeDaysInClockMinutes) {
  // The Moon's crossings at minutes 75, 135 and 165 of the day's scale. In
  // the spring day of 23 hours minute 135 is 2:09 standard time, 3:09 on
  // the clock; in the autumn day of 25 hours it is 2:20 daylight time, the
  // second 1:20 on the clock. Saturn's marks stay; the lunar line copied
  // from the lunar event file is in clock minutes already.
  struct Case {
    const char* use;
    const char* start;
    const char* day_before;
    const char* change_day;
    const char* moon_on_change_day;
  } cases[] = {
      {"9204", "920401", "920404", "920405", " 71, 189, 218,lcr"},
      {"9210", "921001", "921024", "921025", " 78, 80, 111,lcr"},
  };
  for (const Case& c : cases) {
    write_subject("MARY", std::string("A,E,C(BRAVIK),H(HOLIDAYS),I(") + c.use + "),P(M)");
    write_place_with_moon(c.start);
    ASSERT_TRUE(platform::write_lines(
        "N40W75.VOC", {std::string(c.change_day) + ",0,0437,0,MRS", "991299,0,0,0,0"}));
    LunarTexts texts;
    TransitProgress progress;
    ASSERT_TRUE(build_planner_file("MARY", texts, progress).ok()) << c.use;
    const std::vector<std::string> lines = read("MARY.PLN");

    const std::vector<std::string> before = day_in(lines, c.day_before);
    // The line is searched for and not expected at a fixed index, because the Moon also passes 120
    // that day, opposite the natal points at 300.
    EXPECT_NE(std::find(before.begin(), before.end(), " 75, 135, 165,lcr"), before.end())
        << c.day_before << ": no change that day";
    const std::vector<std::string> change = day_in(lines, c.change_day);
    ASSERT_GE(change.size(), 2u) << c.change_day;
    // The minute 0437 comes through unchanged: converting a lunar line as well would move it
    // twice.
    EXPECT_EQ(change[0], "0,0437,0,MRS") << c.change_day;
    EXPECT_NE(std::find(change.begin(), change.end(), c.moon_on_change_day), change.end())
        << c.change_day;
    // The marks -1, 0 and 1441 aren't times of day, so stretching them would turn them into false
    // minutes.
    EXPECT_NE(std::find(change.begin(), change.end(), "-1, 0, 1441,scr"), change.end())
        << c.change_day;
  }
}

TEST_F(PlannerFiles, PlannerLengthFromItsOptions) {
  struct Case {
    const char* options;
    int day_lines;
  };
  const Case cases[] = {
      {"A,E,C(BRAVIK),I(9102),P(M)", 28},
      {"A,E,C(BRAVIK),I(9102),P(2)", 28 + 31},
      {"A,E,C(BRAVIK),I(9102),P(Z)", 28},  // not a length code: one month
      {"F(R),I(9102),P(M)", 28 + 31},      // ",F(R)" found at the very start
  };
  // The input files are written once for all rows, and the row that fails stands last. A failure
  // over a place's files can take its lunar event file away, which a later row would then miss.
  write_place(62);
  write_events();
  for (const Case& c : cases) {
    write_subject("MARY", c.options);
    LunarTexts texts;
    TransitProgress progress;
    // ",F(R)" asks for 12 months, more than the place file holds: a failure.
    const bool ok = build_planner_file("MARY", texts, progress).ok();
    const auto lines = read("MARY.PLN");
    if (std::string_view(c.options).starts_with("F(R)")) {
      EXPECT_FALSE(ok) << c.options;
      // Days were available for the first two months, so lines may already have been written when
      // the records ran out; the file must go all the same.
      EXPECT_FALSE(platform::file_exists("MARY.PLN")) << "no transit file cut short is left";
      continue;
    }
    EXPECT_TRUE(ok) << c.options;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == ':'; }),
              c.day_lines)
        << c.options;
  }
}

// One input is spoilt per case and the failure must name that very file, since the user is told
// which one to look at. The four inputs are written afresh each time, because the damage and the
// clearing up after a failure both change them.
TEST_F(PlannerFiles, DamagedInputsNameTheirFile) {
  struct Case {
    const char* name;
    std::string damage;  // what is written over one file before the run
    const char* file;
    const char* action;
  };
  const std::string good_options = "A,E,C(BRAVIK),I(9103),P(M)";
  const Case cases[] = {
      {"place file cut short in a record", "short", "N40W75.LOC", "read file N40W75.LOC,"},
      {"garbage number in a record", "garbage", "N40W75.LOC", "read file N40W75.LOC,"},
      {"place file cut inside its last number", "cut number", "N40W75.LOC",
       "read file N40W75.LOC,"},
      {"missing place file", "delete", "N40W75.LOC", "read file N40W75.LOC,"},
      {"lunar event file without its end record", "cut", "N40W75.VOC", "read file N40W75.VOC,"},
      {"lunar event of no known code", "odd code", "N40W75.VOC", "read file N40W75.VOC,"},
      {"end record before the events", "end first", "N40W75.VOC", "read file N40W75.VOC,"},
      {"subject record without its chart block", "no chart", "MARY.NAT", "read file MARY.NAT,"},
      {"subject record without a first month", "no use date", "MARY.NAT", "read file MARY.NAT,"},
      {"missing holidays file", "delete", "HOLIDAYS.DAT", "read holidays file HOLIDAYS.DAT,"},
  };
  for (const Case& c : cases) {
    write_holidays();
    write_subject("MARY", good_options);
    write_place(62);
    write_events();
    if (c.damage == "short") {
      // Of 40 records, 50 lines are cut off the end. A record takes 101 lines, so the file ends
      // halfway through the fortieth, a day the planner needs, and not neatly between two records.
      write_place(40);
      std::vector<std::string> lines = read("N40W75.LOC");
      lines.resize(lines.size() - 50);
      ASSERT_TRUE(platform::write_lines("N40W75.LOC", lines));
    } else if (c.damage == "garbage") {
      std::vector<std::string> lines = read("N40W75.LOC");
      // Seven header lines come first, then 101 lines a record, so this is a line of the 31st
      // record, 3 March. A damaged number in a day the planner uses must be refused, not read as
      // the 12 in front of the letter.
      lines[7 + 101 * 30 + 60] = " 12x.5 ";
      ASSERT_TRUE(platform::write_lines("N40W75.LOC", lines));
    } else if (c.damage == "cut number") {
      // The last record the planner reads, its last " 145 " cut to " 14":
      // no line end, so no number.
      write_place(28 + 31);
      const std::string loc = test_support::read_file("N40W75.LOC");
      // The four characters are the 5, the blank after it and the two of the line end. What is
      // left still looks like a number, so only the absent line end gives the cut away.
      test_support::write_file("N40W75.LOC", loc.substr(0, loc.size() - 4));
    } else if (c.damage == "delete") {
      platform::delete_file(c.file);
    } else if (c.damage == "cut") {
      // The last line begins like the end record but is too short to be one, as when writing
      // stopped halfway.
      ASSERT_TRUE(platform::write_lines("N40W75.VOC", {"910301,0,0437,0,L0P", "9912"}));
    } else if (c.damage == "odd code") {
      ASSERT_TRUE(platform::write_lines("N40W75.VOC", {"910301,0,0437,0,LVZ", "991299,0,0,0,0"}));
    } else if (c.damage == "end first") {
      // Taken at its word, the first line would end the events at once and the planner would lose
      // its lunar lines without a word. Lines after an end record are therefore a failure.
      ASSERT_TRUE(platform::write_lines(
          "N40W75.VOC", {"991299,0,0,0,0", "910301,0,0437,0,L0P", "991299,0,0,0,0"}));
    } else if (c.damage == "no chart") {
      std::vector<std::string> lines = read("MARY.NAT");
      // Twenty lines keep two of the six cusps and none of the bodies.
      lines.resize(20);
      ASSERT_TRUE(platform::write_lines("MARY.NAT", lines));
    } else if (c.damage == "no use date") {
      write_subject("MARY", "A,E,C(BRAVIK),P(M)");
    }
    LunarTexts texts;
    TransitProgress progress;
    EXPECT_EQ(build_planner_file("MARY", texts, progress).failed_action, c.action) << c.name;
    // Without its lunar event file the next run builds the place again.
    if (std::string_view(c.file).starts_with("N40W75")) {
      EXPECT_FALSE(platform::file_exists("N40W75.VOC")) << c.name;
    }
  }
  LunarTexts texts;
  TransitProgress progress;
  // The name is refused before it can lead to a file outside the current directory, and the
  // failure reads like that of a record that can't be read.
  EXPECT_EQ(build_planner_file("../MARY", texts, progress).failed_action, "read file ../MARY.NAT,")
      << "a name that would leave the directory";
}

// Both forms of the date must give the same transit file. If 19910101 were read as the year 19, 72
// years of precession would move the natal Sun from 98.6 to 99.6, and Saturn at 100.5 would come
// within the 1 degree orb and add transit lines.
TEST_F(PlannerFiles, BirthDateWithItsFourDigitYear) {
  write_place(62);
  write_events();
  const auto transits_with_birth_date = [](const std::string& date) {
    write_subject("MARY", "A,E,C(BRAVIK),I(9103),P(M)");
    std::vector<std::string> lines = read("MARY.NAT");
    lines[2] = date + ",1200,5";
    lines[24] = " 98.6 ";  // the natal Sun: Saturn at 100.5 is in orb only 1 degree on
    EXPECT_TRUE(platform::write_lines("MARY.NAT", lines));
    LunarTexts texts;
    TransitProgress progress;
    const PlannerFileResult result = build_planner_file("MARY", texts, progress);
    // A failure is returned as a list holding its action, so one comparison serves for good dates
    // and for refused ones.
    return result.ok() ? read("MARY.PLN") : std::vector<std::string>{result.failed_action};
  };
  // Born in 1991 like the planner year: no precession. Read as born in
  // 1919, the natal Sun would move on by 1 degree into Saturn's orb.
  EXPECT_EQ(transits_with_birth_date("19910101"), transits_with_birth_date("910101"));
  // Seven digits are neither YYMMDD nor YYYYMMDD, so the record is refused instead of being read
  // by its first six.
  EXPECT_EQ(transits_with_birth_date("9101011"), std::vector<std::string>{"read file MARY.NAT,"});
}

TEST_F(PlannerFiles, ACancelledRunLeavesNoTransitFileCutShort) {
  write_subject("MARY", "A,E,C(BRAVIK),I(9103),P(M)");
  write_place(62);
  write_events();
  // The cancel prompt ends the program from a day's progress point.
  struct Cancelled : TransitProgress {
    int days = 0;
    void day_counted() override {
      // The skipped days of February count too, so the fortieth call comes on 12 March, when the
      // transit file already has lines in it. The exception must pass through build_planner_file
      // to the caller, and the unfinished file must be gone by then.
      if (++days == 40) throw platform::ProgramExit{0};
    }
  } progress;
  LunarTexts texts;
  EXPECT_THROW(build_planner_file("MARY", texts, progress), platform::ProgramExit);
  EXPECT_FALSE(platform::file_exists("MARY.PLN"));
}

// The values are compared for exact equality, so the text in the file must carry enough digits to
// give back the same double and the same floats. The negative values check that the sign is kept.
TEST_F(PlannerFiles, DailyPlaceFileReadsBackWhatWasWritten) {
  DayRecord day;
  day.sidereal_hours = 13.123456789012345;
  for (int i = 0; i < kMoonValues; ++i) {
    const float v = 350.1f + static_cast<float>(i) * 0.25f;
    // The values pass 360 at index 40 (360.1) and go on from 0.1, so longitudes on both sides of 0
    // Aries are written.
    day.moon[static_cast<std::size_t>(i)] = v > 360 ? v - 360 : v;
  }
  day.fast[1].fill(-12.345678f);
  day.slow[5].fill(229.748f);
  DailyPlaceFileWriter writer;
  ASSERT_TRUE(writer.create("N40W75.LOC"));
  const PlaceFileHeader header{"HOLIDAYS", "NEW YORK, NY", " 31", "910301", "5", "75.00", "40.00"};
  writer.write_header(header);
  // The header says 31 days, yet 100 records are written and read back: the reader goes by what
  // the file holds and leaves the day count to its caller.
  for (int i = 0; i < 100; ++i) writer.write_record(day);  // past one 8192-character block
  ASSERT_TRUE(writer.close());

  DailyPlaceFileReader reader;
  ASSERT_TRUE(reader.open("N40W75.LOC"));
  PlaceFileHeader back;
  ASSERT_EQ(reader.read_header(back), DailyPlaceFileReader::Status::ok);
  EXPECT_EQ(back.place_name, header.place_name);
  EXPECT_EQ(back.day_count_text, " 31");
  for (int i = 0; i < 100; ++i) {
    // A new record for each pass starts without the values of the one before, so a field the
    // reader left out would show up in the comparisons.
    DayRecord read;
    ASSERT_EQ(reader.read_record(read), DailyPlaceFileReader::Status::ok) << "record " << i;
    ASSERT_EQ(read.sidereal_hours, day.sidereal_hours);
    ASSERT_EQ(read.moon, day.moon);
    ASSERT_EQ(read.fast, day.fast);
    ASSERT_EQ(read.slow, day.slow);
  }
  DayRecord none;
  // Running out exactly between two records has a status of its own, which lets a caller tell a
  // finished file from one cut inside a record.
  EXPECT_EQ(reader.read_record(none), DailyPlaceFileReader::Status::end_of_file);
  // Index 7 is the sidereal time of the first record and 8 its first Moon value. It is written in
  // the short form 350.1, not with the further digits the float would show as a double.
  EXPECT_EQ(read("N40W75.LOC")[7 + 1], " 350.1 ") << "numbers with a blank either side";
}

}  // namespace
}  // namespace motions
