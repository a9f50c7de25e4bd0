/*
 * Lays out the two printed pages of a day as lines of text, and works out the time chart that runs
 * beside the hours. day_chart() first has hour_chart() place events and voids in 25 hourly rows,
 * then doubles hours 7 to 22 and lets draw_bar() thin each column into a bar. The caller puts that
 * chart, the zone, the phase prefix and the day text into a DayPage, and day_pages() joins them
 * line by line. Both sides must agree on the row numbers of the doubled hours, 2h - 7 and 2h - 6.
 */
#include "builder/day_pages.h"

#include "builder/codes.h"
#include "shared/text.h"

namespace builder {
namespace {

// The zone abbreviations of zones -12 to 12: standard and daylight time.
struct ZoneNames {
  int zone;
  std::string_view standard, daylight;
};
constexpr std::array<ZoneNames, 25> kZoneNames = {{
    {-12, " NZT", " -13"}, {-11, " -11", " -12"}, {-10, " GST", " -11"}, {-9, " JST", " -10"},
    {-8, " CCT", "  -9"},  {-7, " SST", "  -8"},  {-6, "  -6", "  -7"},  {-5, "  -5", "  -6"},
    {-4, "  -4", "  -5"},  {-3, "  BD", "  -4"},  {-2, " EET", "  -3"},  {-1, " CET", "  -2"},
    {0, " GMT", "  -1"},   {1, " WAT", "   0"},   {2, "  AT", "   1"},   {3, "   3", "   2"},
    {4, " AST", " ADT"},   {5, " EST", " EDT"},   {6, " CST", " CDT"},   {7, " MST", " MDT"},
    {8, " PST", " PDT"},   {9, " YST", " YDT"},   {10, " AHS", " AHD"},  {11, " BST", " BDT"},
    {12, "  12", "  11"},
}};

// The row must be longer than `column`, which is not checked here.
bool holds(const std::string& row, std::size_t column, int code) {
  return code_of(row[column]) == code;
}

// A zone text that is a whole number ("5", "+5", "05", "5.0"), or nothing.
std::optional<int> whole_zone(std::string_view text) {
  text = shared::trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t digits = text.find_first_not_of("0123456789");
  std::string_view whole = text.substr(0, digits);
  // At most three digits are taken, so the sum below stays small; a text without a leading digit
  // is no whole zone.
  if (whole.empty() || whole.size() > 3) return std::nullopt;
  // Behind the digits only a point and zeros may follow, so "5.0" and "5." give 5 while "5.5"
  // gives nothing.
  if (digits != std::string_view::npos) {
    if (text[digits] != '.' ||
        text.substr(digits + 1).find_first_not_of('0') != std::string_view::npos)
      return std::nullopt;
  }
  int n = 0;
  for (char c : whole) n = n * 10 + (c - '0');
  return negative ? -n : n;
}

// The time chart of 25 rows: row 0 before the day, rows 1 to 23 the hours
// (hour 0 in row 1), row 24 after the day.
std::array<std::string, 25> hour_chart(const std::vector<DayEvent>& entries,
                                       const std::vector<DayEvent>& voids) {
  std::array<std::string, 25> chart;
  chart.fill(blanks(39));
  for (const DayEvent& e : entries) {
    // Events without a slot of 1 to 38 have no column and are left out of the chart.
    if (e.slot < 1 || e.slot > 38) continue;
    const std::size_t c = chart_column(e.slot);
    // An event that starts before or ends after the day keeps these limits and fills the hours up
    // to that side; its overflow mark goes in row 0 or row 24.
    int first = 1, last = 23;
    if (e.start < 0)
      chart[0][c] = static_cast<char>(code::kBefore);
    else
      first = time_hour(e.start);
    if (e.end > 1440)
      chart[24][c] = static_cast<char>(code::kAfter);
    else
      last = time_hour(e.end);
    for (int r = first; r <= last; ++r) chart[static_cast<std::size_t>(r)][c] = slot_char(e.slot);
    // Set after the run of slot characters, because it replaces one of them. An exact time of 0 or
    // less draws no mark.
    if (e.exact > 0)
      chart[static_cast<std::size_t>(time_hour(e.exact))][c] = static_cast<char>(code::kExact);
  }
  for (const DayEvent& v : voids) {
    const char sign = v.key.size() >= 3 ? v.key[2] : ' ';
    // Signs stand at positions 13 to 24 of the codes searched. Stopping at 24 keeps at + 1 within
    // 25; a key without a sign gets a blank in place of the next sign.
    const int at = position_in(kBodySignCodes.substr(0, 24), sign);
    const std::string next_sign = at >= 13 ? ch(body_sign_glyph(at + 1)) : " ";
    int first = 1, last = 23;
    if (v.start < 0)
      chart[0][0] = static_cast<char>(code::kBefore);
    else
      first = time_hour(v.start);
    if (v.end > 1440) {
      chart[24][0] = static_cast<char>(code::kAfter);
    } else {
      // The Moon enters the next sign in the row after the void's end, or
      // in its last row, which then leaves the void.
      last = time_hour(v.end);
      // Leaves a row free for the Moon's entry: a void wholly within row 23 is shown in row 22,
      // with the entry in row 23.
      if (first > 22) first = 22;
      const std::string enters = ch(code::kMoon) + ch(code::kEnters) + next_sign;
      // A void of a single row keeps it and the entry goes one row below. A void over rows 5 to 9
      // has its entry in row 9 and its own marks in rows 5 to 8.
      if (first == last || last == 1) {
        chart[static_cast<std::size_t>(last + 1)].replace(0, 3, enters);
      } else {
        chart[static_cast<std::size_t>(last)].replace(0, 3, enters);
        --last;
      }
    }
    // Only the first row of a void carries the sign; the rows after it repeat the void mark alone.
    chart[static_cast<std::size_t>(first)].replace(0, 3, ch(code::kVoid) + " " + glyph_of(sign));
    for (int r = first + 1; r <= last; ++r)
      chart[static_cast<std::size_t>(r)][0] = static_cast<char>(code::kVoid);
  }
  return chart;
}

// The label of the hour rows 7 to 22: " 7AM" ... "11AM", "NOON", " 1PM" ... "10PM".
std::string hour_label(int h) {
  if (h == 12) return "NOON";
  std::string text = with_blank(h > 12 ? h - 12 : h) + (h > 12 ? "PM" : "AM");
  // Keeping the last four characters drops the leading blank of two-digit hours: " 11AM" becomes
  // "11AM", while " 7AM" is already four wide.
  return text.substr(text.size() - 4);
}

std::string two_wide(int n) {
  return right_aligned(std::to_string(n), 2);
}

std::string long_date(const shared::DateText& d) {
  return std::string(month_name(d.month)) + with_blank(d.day) + ", " + year_text(d.year);
}

}  // namespace

// Needs `first` of at least 1 and a row after `last`, since both neighbours are read. Because rows
// change in place from the top, a "|" just set counts as a marked row above: five marks in a
// column, with blanks around them, become a mark, three "|" and a mark.
void draw_bar(std::span<std::string> rows, std::size_t column, int first, int last, char mark) {
  for (int r = first; r <= last; ++r) {
    const std::string& up = rows[static_cast<std::size_t>(r - 1)];
    std::string& here = rows[static_cast<std::size_t>(r)];
    const std::string& down = rows[static_cast<std::size_t>(r + 1)];
    if (holds(up, column, code::kBefore) || holds(down, column, code::kAfter)) continue;
    const bool up_exact = holds(up, column, code::kExact);
    const bool here_exact = holds(here, column, code::kExact);
    // Doubling an hour also doubles its exact mark. The lower copy turns back into the slot's
    // mark, so the exact time shows once.
    if (up_exact && here_exact) {
      here[column] = mark;
    } else if (!up_exact && !here_exact && !holds(down, column, code::kExact) &&
               up[column] != ' ' && down[column] != ' ') {
      here[column] = '|';
    }
  }
}

DayChart day_chart(const std::vector<DayEvent>& entries, const std::vector<DayEvent>& voids) {
  const std::array<std::string, 25> chart = hour_chart(entries, voids);
  DayChart rows;
  for (int r = 0; r <= 6; ++r)
    rows[static_cast<std::size_t>(r)] = chart[static_cast<std::size_t>(r)];
  for (std::size_t h = 7; h <= 22; ++h) {
    // Hour 7 fills rows 7 and 8, and hour 22 fills rows 37 and 38.
    rows[2 * h - 7] = chart[h];
    // The second row of an hour repeats the void's line but not its sign.
    std::string second = chart[h];
    // The Moon's entry is shown once, so all three of its characters are blanked in the second
    // row; otherwise only the sign's column is.
    if (holds(second, 0, code::kMoon) && holds(second, 1, code::kEnters))
      second.replace(0, 3, "   ");
    else
      second[2] = ' ';
    rows[2 * h - 6] = second;
  }
  rows[39] = chart[23];
  rows[40] = chart[24];
  for (const DayEvent& e : entries) {
    if (e.slot < 1 || e.slot > 38) continue;
    const std::size_t c = chart_column(e.slot);
    const char mark = slot_char(e.slot);
    // Rows 0 and 40 are read as neighbours but never changed, so the before and after marks stay.
    draw_bar(rows, c, 1, 39, mark);
    // An event that lies only in hour 1 or hour 23 has had its one slot character replaced by the
    // exact mark. The free row next to it then takes the character, so the event can still be told
    // apart.
    if (holds(rows[1], c, code::kExact) && rows[2][c] == ' ') rows[2][c] = mark;
    if (holds(rows[39], c, code::kExact) && rows[38][c] == ' ') rows[38][c] = mark;
  }
  return rows;
}

std::string zone_abbreviation(std::string_view zone, bool daylight) {
  if (auto n = whole_zone(zone))
    for (const ZoneNames& z : kZoneNames)
      if (z.zone == *n) return std::string(daylight ? z.daylight : z.standard);
  // Also reached by whole numbers outside the table, such as 13; `daylight` has no effect here.
  return right_aligned(shared::trim(zone), 4);
}

HolidayNames holiday_names(std::string_view text) {
  // The search starts at the second character, so a leading "/" does not split the text. Only the
  // first "/" found splits; later ones stay in the second part.
  std::size_t slash = text.size() > 1 ? text.find('/', 1) : std::string_view::npos;
  if (slash == std::string_view::npos) return {std::string(text), ""};
  std::string before(text.substr(0, slash)), after(text.substr(slash + 1));
  // On equal lengths the order of the text is kept.
  if (after.size() > before.size()) return {after, before};
  return {before, after};
}

std::string row_separator() {
  // The parts add up to a line of 50: 4 blanks, a tee, 4, a cross, 39 and a tee.
  return "    " + ch(code::kLeftTee) + ch(code::kHorizontal, 4) + ch(code::kCross) +
         ch(code::kHorizontal, 39) + ch(code::kRightTee);
}

std::string box_bottom() {
  return "    " + ch(code::kBottomLeft) + ch(code::kHorizontal, 4) + ch(code::kBottomTee) +
         ch(code::kHorizontal, 39) + ch(code::kBottomRight);
}

std::string phase_prefix(int phase, int sign) {
  return " " + ch(phase_glyph(phase)) + " " + ch(body_sign_glyph(sign));
}

std::string month_page_id(std::string_view planner_name, int month) {
  std::string mm = std::to_string(month);
  if (mm.size() < 2) mm = "0" + mm;
  return std::string(planner_name) + ".M" + mm;
}

std::string page_id(std::string_view planner_name, int month, int page_counter) {
  return month_page_id(planner_name, month) + with_blank(page_counter);
}

std::vector<std::string> day_pages(const DayPage& day) {
  const shared::DateText& d = day.date;
  const int weekday = shared::weekday(shared::day_number(d));
  const int day_of_year = shared::day_of_year(d);
  // Day of year less weekday stays the same while the weekday counts up, so the days of one week
  // share a number. Day 10 with weekday 3 gives (10 - 3 + 13) / 7 = 2.
  const int week = (day_of_year - weekday + 13) / 7;
  const std::string name(weekday_name(weekday));
  const HolidayNames holiday = holiday_names(day.holiday);
  const std::string v = ch(code::kVertical);
  const std::string separator = row_separator();
  // A phase hour of 0 matches no row, as the hours asked for start at 1.
  auto prefix = [&](int h) { return h == day.phase_hour ? day.phase_prefix : blanks(4); };
  // Each heading line passes one blank fewer, so the tab edge moves left a column a line, from 7
  // down to 0.
  auto tab = [](std::size_t before) { return blanks(before) + ch(code::kTabLeft); };
  auto row = [&](int r) { return day.chart[static_cast<std::size_t>(r)] + v; };

  std::vector<std::string> page;
  // Two pages of 74 lines. A line added to or taken from one page must be made up on that page to
  // keep this count.
  page.reserve(148);
  page.push_back(tab(7) + blanks(42));
  page.push_back(tab(6) + "    " + name + blanks(18) + product_name() + " ");
  page.push_back(tab(5) + fit("  " + holiday.first, 44));
  page.push_back(" " + two_wide(d.day) + " " + ch(code::kTabLeft) + fit(day.text[0], 44) + " ");
  page.push_back(tab(3) + ch(code::kTopLeft) + ch(code::kHorizontal, 44) + ch(code::kTopRight));
  // Both forms are 30 wide, so a second holiday name takes the date's place without moving the
  // right border.
  const std::string date_part =
      holiday.second.empty() ? blanks(8) + fit(long_date(d), 22) : fit(holiday.second, 30);
  page.push_back(tab(2) + " " + v + right_aligned("Week" + with_blank(week), 14) + date_part + v);
  page.push_back(tab(1) + "  " + ch(code::kLeftTee) + ch(code::kHorizontal, 4) + ch(code::kTopTee) +
                 ch(code::kHorizontal, 39) + ch(code::kRightTee));
  page.push_back(tab(0) + "   " + v + fit(day.zone, 4) + v + std::string(kAppointmentsTitle) + v);
  page.push_back(separator);
  page.push_back(" " + fit(day.mercury_mark, 3) + v + "  " + ch(code::kBefore) + " " + v + row(0));
  for (int h = 1; h <= 5; ++h) {
    page.push_back(prefix(h) + v + with_blank(h) + "AM" + v + row(h));
    page.push_back(separator);
  }
  page.push_back(prefix(6) + v + " 6AM" + v + row(6));
  for (int h = 7; h <= 22; ++h) {
    page.push_back(separator);
    // The label stands only beside the first of an hour's two rows; the second has blanks there
    // and no phase prefix.
    page.push_back(prefix(h) + v + hour_label(h) + v + row(2 * h - 7));
    page.push_back("    " + v + blanks(4) + v + row(2 * h - 6));
  }
  page.push_back(separator);
  page.push_back(prefix(23) + v + "11PM" + v + row(39));
  page.push_back("    " + v + "  " + ch(code::kAfter) + " " + v + row(40));
  page.push_back(box_bottom());
  page.push_back("    " + fit(day.page_id, 19) + ch(code::kNoticeMark) +
                 std::string(kPageIdNotice));

  // The considerations page: its tab edge walks one column right a line.
  auto edge = [](std::size_t after) { return ch(code::kTabRight) + blanks(after); };
  const std::string rule = ch(code::kHorizontal, 44);
  page.push_back(blanks(42) + edge(7));
  page.push_back(" " + product_name() + blanks(18) + name + "    " + edge(6));
  page.push_back(blanks(44) + edge(5));
  page.push_back(fit(" " + day.title, 45) + ch(code::kTabRight) + " " + two_wide(d.day) + " ");
  page.push_back(ch(code::kTopLeft) + rule + ch(code::kTopRight) + edge(3));
  const std::string days_line =
      fit("Day" + with_blank(day_of_year) + " -" +
              with_blank(shared::days_in_year(d.year) - day_of_year) + " Left       ",
          22);
  const std::string date_line = blanks(20) + long_date(d);
  // The 20 blanks put in front guarantee at least 22 characters, so taking the last 22
  // right-aligns the date.
  page.push_back(v + days_line + date_line.substr(date_line.size() - 22) + v + " " + edge(2));
  page.push_back(ch(code::kLeftTee) + rule + ch(code::kRightTee) + "  " + edge(1));
  page.push_back(v + std::string(kConsiderationsTitle) + v + "   " + edge(0));
  page.push_back(ch(code::kLeftTee) + rule + ch(code::kRightTee) + blanks(4));
  for (int k = 1; k <= kDayTextLast; ++k)
    page.push_back(v + fit(day.text[static_cast<std::size_t>(k)], 44) + v + blanks(4));
  page.push_back(ch(code::kBottomLeft) + rule + ch(code::kBottomRight) + blanks(4));
  page.push_back(" " + ch(code::kProductMark) + std::string(kPageFootNotice) + " ");
  return page;
}

}  // namespace builder
