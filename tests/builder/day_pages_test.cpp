/*
 * Checks the two printed pages of a day, from their separate parts up to the whole. The smaller
 * tests feed made-up dates, events, zones and holiday texts to one function each and compare exact
 * columns, with control codes spelled out as <NNN>. The last test takes the full path: records go
 * through take_event into a DayEvents, finish_day turns that into text, day_chart draws its
 * entries and voids, and day_pages lays out the result, which is compared with a golden file.
 */
#include "builder/day_pages.h"

#include <gtest/gtest.h>

#include "builder/codes.h"
#include "planner_fixture.h"

namespace builder {
namespace {

using planner_fixture::encoded;
using planner_fixture::readable;

// A day with nothing on it but its heading: blank chart rows of 39 columns and 64 blank text lines
// of 44, so a test sets only the field it is about. The page id is made with 1 whatever the day of
// d.
DayPage blank_day(const shared::DateText& d) {
  DayPage p;
  p.date = d;
  p.title = "Mary Sample";
  p.page_id = page_id("MARY", d.month, 1);
  p.zone = " EST";
  p.chart.fill(std::string(39, ' '));
  p.text.assign(64, std::string(44, ' '));
  return p;
}

TEST(DayPages, DatesWeekdaysAndWeeks) {
  struct Case {
    shared::DateText date;
    std::string weekday, week, days;
  } cases[] = {
      {{1984, 1, 1}, "SUNDAY    ", "Week 1", "Day 1 - 365 Left      "},
      {{1985, 1, 1}, "TUESDAY   ", "Week 1", "Day 1 - 364 Left      "},
      {{1985, 1, 6}, "SUNDAY    ", "Week 2", "Day 6 - 359 Left      "},
      {{1991, 3, 1}, "FRIDAY    ", "Week 9", "Day 60 - 305 Left     "},
      {{1992, 3, 1}, "SUNDAY    ", "Week 10", "Day 61 - 305 Left     "},
      {{1900, 3, 1}, "THURSDAY  ", "Week 9", "Day 60 - 305 Left     "},  // 1900 is common
      {{1999, 12, 31}, "FRIDAY    ", "Week 53", "Day 365 - 0 Left      "},
  };
  // Weeks turn over on Sunday and the first may be short: 1 January 1985 is a Tuesday, so Sunday
  // the 6th already opens week 2. The day count follows the leap year: 1 March is 31 + 28 + 1 = 60
  // in 1991 but 31 + 29 + 1 = 61 in 1992, and both leave 305.
  for (const Case& c : cases) {
    std::vector<std::string> page = day_pages(blank_day(c.date));
    // Two pages of 74 lines in one vector, hence the 74 + n indexes for the second page below.
    ASSERT_EQ(page.size(), 148u);
    EXPECT_EQ(page[1].substr(11, 10), c.weekday) << c.date.text();
    EXPECT_EQ(page[74 + 1].substr(29, 10), c.weekday) << c.date.text();
    EXPECT_EQ(page[5].substr(5, 14), right_aligned(c.week, 14)) << c.date.text();
    EXPECT_EQ(page[74 + 5].substr(1, 22), c.days) << c.date.text();
    for (const std::string& line : page) EXPECT_EQ(line.size(), 50u) << c.date.text();
  }
}

// The rows of one column of the chart, codes as <NNN>.
std::vector<std::string> column(const DayChart& chart, std::size_t c) {
  // Each cell is made readable on its own, so a code shown as five characters still counts as one
  // row.
  std::vector<std::string> rows;
  for (const std::string& row : chart) rows.push_back(readable(std::string(1, row[c])));
  return rows;
}

TEST(DayChart, BarsOfConsiderations) {
  // Slot 1 (column 38) from 9:30 to 14:10, exact at 11:00; slot 2 all day;
  // slot 3 ending before it starts; slot 4 within the first hour.
  std::vector<DayEvent> entries = {{570, 660, 850, "rcr", "", 1},
                                   {-1, 0, 1441, "rcm", "", 2},
                                   {600, 0, 300, "rcv", "", 3},
                                   {0, 30, 50, "rcw", "", 4}};
  DayChart chart = day_chart(entries, {});
  std::vector<std::string> bar(41, " ");
  // From hour 8 on, the hours tested here have two rows each, hour h starting at row 2h - 7: 9:30
  // gives row 11 and 11:00 row 15. The bar closes on the second row of its last hour, so 14:10
  // gives 22, not 21. The slot digit stands at both ends and on either side of the exact mark.
  bar[11] = "1", bar[12] = "|", bar[13] = "|", bar[14] = "1", bar[15] = "<241>", bar[16] = "1";
  for (int r = 17; r <= 21; ++r) bar[static_cast<std::size_t>(r)] = "|";
  bar[22] = "1";
  EXPECT_EQ(column(chart, 37), bar);
  std::vector<std::string> all_day(41, "|");
  // Start -1 and end 1441 lie outside the day's minutes, so arrows' rows 0 and 40 are used and the
  // digits move one row inward. The exact time of 0 draws no mark.
  all_day[0] = "<242>", all_day[1] = "2", all_day[39] = "2", all_day[40] = "<243>";
  EXPECT_EQ(column(chart, 36), all_day);
  EXPECT_EQ(column(chart, 35), std::vector<std::string>(41, " "));
  // Exact in row 1 with a blank row 2 after it: row 2 takes the mark.
  std::vector<std::string> early(41, " ");
  early[1] = "<241>", early[2] = "4";
  EXPECT_EQ(column(chart, 34), early);
}

TEST(DayChart, VoidOfCourse) {
  auto columns = [](const DayChart& chart, int first, int last) {
    std::string out;
    for (int r = first; r <= last; ++r)
      out +=
          std::to_string(r) + ":" + readable(chart[static_cast<std::size_t>(r)].substr(0, 3)) + " ";
    return out;
  };
  // 20:10 to 23:50 with the Moon in Gemini: 249, blank, Gemini on hour 20;
  // the Moon enters Cancer on hour 23.
  DayChart evening = day_chart({}, {{1210, 0, 1430, "LVG", "LVG", 0}});
  EXPECT_EQ(columns(evening, 32, 40),
            "32:    33:<249> <226> 34:<249>   35:<249>   36:<249>   37:<249>   38:<249>   "
            "39:<169><188><227> 40:    ");
  // 8:00 to 10:30: the entry mark on hour 10's first row only.
  DayChart morning = day_chart({}, {{480, 0, 630, "LVP", "LVP", 0}});
  EXPECT_EQ(columns(morning, 8, 15),
            "8:    9:<249> <235> 10:<249>   11:<249>   12:<249>   13:<169><188><224> 14:    "
            "15:    ");
  // Start and end in one hour: the entry mark in the row after it.
  DayChart short_void = day_chart({}, {{310, 0, 350, "LVA", "LVA", 0}});
  EXPECT_EQ(columns(short_void, 4, 7), "4:    5:<249> <224> 6:<169><188><225> 7:    ");
  // Begun before the day and going on after it.
  DayChart all_day = day_chart({}, {{-1, 0, 1441, "LVS", "LVS", 0}});
  EXPECT_EQ(columns(all_day, 0, 2), "0:<242>   1:<249> <232> 2:<249>   ");
  EXPECT_EQ(columns(all_day, 39, 40), "39:<249>   40:<243>   ");
}

TEST(DayPages, ZoneAbbreviations) {
  struct Case {
    const char* zone;
    bool daylight;
    const char* shown;
  } cases[] = {
      {"5", false, " EST"},   {"5", true, " EDT"},      {"0", false, " GMT"},
      {"0", true, "  -1"},    {"+5", true, " EDT"},     {"05", false, " EST"},
      {"5.0", false, " EST"}, {"-12", false, " NZT"},   {"12", true, "  11"},
      {"5.5", false, " 5.5"}, {"13", false, "  13"},    {"-13", true, " -13"},
      {"-9.5", true, "-9.5"}, {"10.25", false, "10.2"}, {"", false, "    "},
  };
  // Zones are compared as numbers, so "+5", "05" and "5.0" all give EST. Daylight time without a
  // name of its own shows the hour less one, 12 becoming 11, while fractions and values beyond 12
  // are shown as given, cut to four characters.
  for (const Case& c : cases)
    EXPECT_EQ(zone_abbreviation(c.zone, c.daylight), c.shown) << c.zone << " " << c.daylight;
}

TEST(DayPages, HolidayNames) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"X/Independence Day", "Independence Day", "X"},
      {"Flag Day/X", "Flag Day", "X"},
      {"Same/Four", "Same", "Four"},
      {"/Leading", "/Leading", ""},
      {"One name", "One name", ""},
      {"Ab/Cd/Efghi", "Cd/Efghi", "Ab"},
  };
  // The text splits at its first slash and the longer part comes first; equal lengths keep their
  // order. A slash at the very start does not split.
  for (const Case& c : cases) {
    HolidayNames n = holiday_names(c.text);
    EXPECT_EQ(n.first, c.first) << c.text;
    EXPECT_EQ(n.second, c.second) << c.text;
  }
  DayPage p = blank_day({1991, 7, 4});
  p.holiday = "X/Independence Day";
  std::vector<std::string> page = day_pages(p);
  EXPECT_EQ(page[2], "     " + ch(244) + "  Independence Day" + std::string(26, ' '));
  // The second name takes the 30 columns that hold the date when there is no holiday.
  EXPECT_EQ(page[5].substr(19, 30), fit("X", 30));
  p.holiday = "";
  EXPECT_EQ(day_pages(p)[5].substr(19, 30), "        July 4, 1991          ");
}

// A busy day: rear overflow, two void texts, a phase, a Mercury station and
// a holiday, through the whole day path.
TEST(DayPages, GoldenBusyDay) {
  test_support::TempDir dir;
  std::map<std::string, std::string> texts;
  const std::string keys[] = {"lcr", "lxm", "lsv", "ltw", "lcj", "rxs",
                              "mtu", "vcn", "wop", "lom", "rcl", "wsr"};
  for (std::size_t i = 0; i < std::size(keys); ++i)
    texts[keys[i]] = "Consider " + keys[i] + " at length: letters, calls and plans go well " +
                     "when you keep to them, so take time for them today and see";
  planner_fixture::write_database(texts);
  ImplicationsDb db;
  db.open("SID");
  Subject subject;
  subject.name = "MARY";
  subject.title = "Mary Sample";
  subject.options = parse_options("A");
  subject.birth = {1945, 7, 4};
  MonthState month(1991, 7);
  SlotTable slots;
  DayEvents day{{1991, 7, 4}, {}, "   ", {}, std::nullopt};
  int minute = 30;
  for (const std::string& k : keys) {
    MotionsRecord r;
    // Starts run from 30 to 1240 in steps of 110. The first record is made to begin before the day
    // and the last to end after it; the 11 in the end test is the index of the last key, so it
    // must change with the number of keys.
    r.start = minute == 30 ? -1 : minute;
    r.exact = minute + 95;
    r.end = minute == 30 + 11 * 110 ? 1441 : minute + 200;
    r.text = k;
    take_event(r, day, month, subject.options, db, "bad");
    minute += 110;
  }
  auto moon = [&](int start, int exact, int end, const std::string& text) {
    MotionsRecord r;
    r.start = start, r.exact = exact, r.end = end, r.text = text;
    take_event(r, day, month, subject.options, db, "bad");
  };
  moon(-1, 0, 200, "LVG" + encoded("Moon void: keep to routine"));
  moon(1210, 0, 1430, "LVM" + encoded("Moon void again: no new starts"));
  moon(0, 725, 0, "L@MFull" + encoded(" moon: finish what you began"));
  moon(0, -1, 0, "MRL");
  DayPage page;
  // Comes after the last take_event, so that the text covers every record. The phase read below is
  // empty until the L@M record has been taken.
  page.text = finish_day(day, slots, month, subject, db, "bad");
  page.date = day.date;
  page.title = subject.title;
  page.page_id = page_id("MARY", 7, 4);
  page.holiday = "Independence Day";
  page.zone = zone_abbreviation("5", true);
  page.mercury_mark = day.mercury_mark;
  page.phase_hour = day.phase->hour;
  page.phase_prefix = phase_prefix(day.phase->phase, day.phase->sign);
  page.chart = day_chart(day.entries, day.voids);
  std::vector<std::string> lines = day_pages(page);
  // The overflow is not part of day_pages' result, so it is added here to be held by the golden
  // file too.
  lines.push_back("-- day rear lines --");
  lines.insert(lines.end(), month.day_rear.lines.begin(), month.day_rear.lines.end());
  planner_fixture::expect_golden(lines, "busy_day.txt");
}

}  // namespace
}  // namespace builder
