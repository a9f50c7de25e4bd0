// The appointment book pages of a day: the appointments page with its hour
// rows and the time chart of every consideration and of the void of
// course, and the considerations page with the day text.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/considerations.h"

namespace builder {

// The time chart expanded to 41 rows of 39 characters: rows 0 to 6 are
// hours 0 to 6 (row 0 the time before the day), hours 7 to 22 take two rows
// each, row 39 is hour 23 and row 40 the time after the day.
using DayChart = std::array<std::string, 41>;

// The chart of the day's considerations (in their slots' columns) and of
// its void of course periods (columns 1 to 3), with the bars drawn.
DayChart day_chart(const std::vector<DayEvent>& entries, const std::vector<DayEvent>& voids);

// The bar rules along one column, rows `first` to `last` in order, each
// seeing the marks set before it: a row between two marked rows becomes
// "|", a row under two exact marks takes `mark`, and the rows next to the
// before and after marks keep theirs.
void draw_bar(std::span<std::string> rows, std::size_t column, int first, int last, char mark);

// The zone abbreviation of line 8: from the table for a whole-number zone
// of -12 to 12, else the zone text right-aligned in 4.
std::string zone_abbreviation(std::string_view zone, bool daylight);

// A holiday text of two names ("/" at its second character or later) split
// into the longer name (line 3) and the other (line 6, in place of the date).
struct HolidayNames {
  std::string first;
  std::string second;  // empty when the text holds one name
};
HolidayNames holiday_names(std::string_view text);

// The titles of the hour box and of the text box.
constexpr std::string_view kAppointmentsTitle = "       APPOINTMENTS / TIME RECORD      ";
constexpr std::string_view kConsiderationsTitle = "       SCHEDULING CONSIDERATIONS            ";

// The separator between two hour rows (or two day rows of the month grid)
// and the bottom line of their box.
std::string row_separator();
std::string box_bottom();

// A blank, the phase glyph, a blank and the sign glyph.
std::string phase_prefix(int phase, int sign);

// The page id of the month pages, NAME.Mmm, and of a day pair, NAME.Mmm
// and the page counter with its leading blank.
std::string month_page_id(std::string_view planner_name, int month);
std::string page_id(std::string_view planner_name, int month, int page_counter);

// What the two pages of a day show.
struct DayPage {
  shared::DateText date;
  std::string title;                  // the subject title
  std::string page_id;                // cut to 19 characters on the page
  std::string holiday;                // the day's holiday text
  std::string zone;                   // 4 characters
  std::string mercury_mark = "   ";   // 3 characters
  int phase_hour = 0;                 // 1 to 23, 0 when no phase falls on the day
  std::string phase_prefix = "    ";  // blank, phase glyph, blank, sign glyph
  DayChart chart;
  std::vector<std::string> text;  // day text lines 0 to 63
};

// The appointments page and the considerations page: 148 lines of 50.
std::vector<std::string> day_pages(const DayPage& day);

}  // namespace builder
