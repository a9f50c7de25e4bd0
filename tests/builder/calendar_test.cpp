// The calendar pages: the large month with its two neighbours, and the two
// years of small month blocks.
#include "builder/calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/date_text.h"
#include "tests/builder/page_text.h"

namespace {

using page_text::blanks;
using page_text::readable;
using page_text::times;

TEST(FirstCalendar, EndsTheLargeMonthAfterItsWeekRows) {
  struct Case {
    int year, month;
    std::size_t bottom_line;  // the last line of the large calendar
    std::string title;        // line 2
    std::string first_week;   // the line of the first week row (line 7)
  };
  // A week row: cells of 4 (Sunday) and 5 characters with the day
  // right-aligned, then three blanks.
  const std::string row = "    <179><179>", end = "   <179><179>";
  const Case cases[] = {
      // February 1987 begins on a Sunday and has four week rows.
      {1987, 2, 16, "    <179>     F E B R U A R Y      1 9 8 7      <179>",
       row + "   1    2    3    4    5    6    7" + end},
      // March 1991 begins on a Friday: six week rows.
      {1991, 3, 20, "    <179>        M A R C H         1 9 9 1      <179>",
       row + blanks(4 + 4 * 5 + 4) + "1    2" + end},
      // Years from 2000 print their four digits.
      {2000, 1, 20, "    <179>      J A N U A R Y       2 0 0 0      <179>",
       row + blanks(4 + 5 * 5 + 4) + "1" + end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const auto lines = builder::first_calendar(c.year, c.month);
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(readable(lines[1]), c.title);
    EXPECT_EQ(readable(lines[6]), c.first_week);
    EXPECT_EQ(readable(lines[c.bottom_line - 2]),
              "    <179><192>" + times("<196>", 37) + "<217><179>");
    EXPECT_EQ(readable(lines[c.bottom_line - 1]), "    <192>" + times("<196>", 39) + "<217>");
    for (std::size_t n = c.bottom_line + 1; n <= 23; ++n) EXPECT_EQ(lines[n - 1], "") << n;
    EXPECT_NE(lines[23], "");  // the small calendars begin on line 24
  }
}

TEST(FirstCalendar, ShowsTheMonthsBeforeAndAfterSideBySide) {
  struct Case {
    int year, month;
    std::string titles;  // line 24: two blanks, the left title centred in 22, a blank, the right
  };
  const Case cases[] = {
      // December 1990 (14 characters) has four blanks on either side.
      {1991, 1,
       blanks(2 + 4) + "December  1990" + blanks(4 + 1 + 4) + "February  1991" + blanks(4)},
      // "January  1992" (13): (22 - 13) / 2 = 4.5 goes to the even 4.
      {1991, 12,
       blanks(2 + 4) + "November  1991" + blanks(4 + 1 + 4) + "January  1992" + blanks(5)},
      // "March  1991" (11): 5.5 goes to 6; "May  1991" (9): 6.5 goes to 6.
      {1991, 4, blanks(2 + 6) + "March  1991" + blanks(5 + 1 + 6) + "May  1991" + blanks(7)},
      {1999, 12,
       blanks(2 + 4) + "November  1999" + blanks(4 + 1 + 4) + "January  2000" + blanks(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(builder::first_calendar(c.year, c.month)[23], c.titles);
  }
}

TEST(FirstCalendar, KeepsTheLeftPartWhereOneBlockIsLonger) {
  const std::string bottom = "<192>" + times("<196>", 20) + "<217>";
  const std::string blank_row = "<179>" + blanks(20) + "<179>";
  // July 1991: June has six week rows (its block ends on line 41), August
  // five (line 39); lines 40 and 41 keep only the left part.
  const auto july = builder::first_calendar(1991, 7);
  EXPECT_EQ(readable(july[36]), "  <179>23 24 25 26 27 28 29<179> <179>25 26 27 28 29 30 31<179>");
  EXPECT_EQ(readable(july[38]), "  <179>30" + blanks(18) + "<179> " + bottom);
  EXPECT_EQ(readable(july[39]), "  " + blank_row);
  EXPECT_EQ(readable(july[40]), "  " + bottom);
  for (std::size_t n = 42; n <= 46; ++n) EXPECT_EQ(july[n - 1], blanks(24)) << n;
  // March 1987: February has four week rows (line 37), April five: April's
  // last lines follow 24 blanks.
  const auto march = builder::first_calendar(1987, 3);
  EXPECT_EQ(readable(march[36]), "  " + bottom + " <179>26 27 28 29 30" + blanks(6) + "<179>");
  EXPECT_EQ(readable(march[37]), blanks(24) + " " + blank_row);
  EXPECT_EQ(readable(march[38]), blanks(24) + " " + bottom);
  for (std::size_t n = 40; n <= 46; ++n) EXPECT_EQ(march[n - 1], blanks(24)) << n;
}

// The week lines of one column of the second calendar: the left (0) or the
// right (1) column of lines 4 on, up to the first line the column leaves blank.
std::vector<std::string> column(const std::vector<std::string>& lines, int side) {
  std::vector<std::string> out;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::string part = side == 0 ? lines[i].substr(0, 24)
                                 : lines[i].substr(std::min<std::size_t>(24, lines[i].size()));
    if (part.find_first_not_of(' ') == std::string::npos) break;
    out.push_back(part);
  }
  return out;
}

TEST(SecondCalendar, LaysOutTwoYearsOfMonthBlocks) {
  const auto lines = builder::second_calendar(1991);
  ASSERT_EQ(lines.size(), 67u);
  EXPECT_EQ(lines[0], "         1  9  9  1               1  9  9  2");
  EXPECT_EQ(readable(lines[1]),
            "  <179> S  M  T  W  T  F  S<179>   <179> S  M  T  W  T  F  S<179>");
  EXPECT_EQ(readable(lines[3]),
            " J<179>       1  2  3  4  5<179>  J<179>          1  2  3  4<179>");
  EXPECT_EQ(readable(lines[6]),
            "  <179>20 21 22 23 24 25 26<179>   <179>19 20 21 22 23 24 25<179>");
  // August 1991 ends on a Saturday: a blank row follows it on the left.
  // February 1992 ends on a Saturday too, so the right column's March
  // begins after a blank row.
  const std::string left_blank = "  <179>                    <179>";
  const std::string right_blank = "   <179>                    <179>";
  EXPECT_EQ(readable(lines[13]), " M<179>                1  2<179>" + right_blank);
  int left_blanks = 0, right_blanks = 0;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string line = readable(lines[i]);
    if (line.starts_with(left_blank)) ++left_blanks;
    if (line.ends_with(right_blank)) ++right_blanks;
  }
  // 1991: August and November; 1992: February and October.
  EXPECT_EQ(left_blanks, 2);
  EXPECT_EQ(right_blanks, 2);
  EXPECT_EQ(readable(lines[66]),
            "  <179>29 30 31            <179>   <179>27 28 29 30 31      <179>");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 50u);
}

TEST(SecondCalendar, PrintsTheSixtyFifthWeekLineOfASaturdayLeapYear) {
  struct Case {
    int year;
    const char* title;
    const char* last_line;  // line 68
  };
  const Case cases[] = {
      // 1972 is a leap year that begins on a Saturday: December's last
      // week is on line 68; 1973 has ended on line 67.
      {1972, "         1  9  7  2               1  9  7  3", "  <179>31                  <179>"},
      // A 1971 planner shows 1972 on the right: its last week follows 24
      // blanks.
      {1971, "         1  9  7  1               1  9  7  2",
       "                           <179>31                  <179>"},
      {1999, "         1  9  9  9               2  0  0  0",
       "                           <179>31                  <179>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const auto lines = builder::second_calendar(c.year);
    ASSERT_EQ(lines.size(), 68u);
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(readable(lines[67]), c.last_line);
  }
}

TEST(SecondCalendar, EveryYearTakesSixtyFourWeekLinesButSaturdayLeapYears) {
  for (int year = 1900; year <= 2099; ++year) {
    const bool saturday_leap =
        shared::days_in_year(year) == 366 && shared::weekday(shared::day_number(year, 1, 1)) == 7;
    const auto left = column(builder::second_calendar(year), 0);
    EXPECT_EQ(left.size(), saturday_leap ? 65u : 64u) << year;
    const auto right = column(builder::second_calendar(year - 1), 1);
    EXPECT_EQ(right.size(), saturday_leap ? 65u : 64u) << year;
  }
}

}  // namespace
