#include "builder/calendar.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "builder/codes.h"
#include "builder/inputs.h"
#include "shared/date_text.h"
#include "shared/program_frame.h"

namespace builder {
namespace {

// The month names of the large calendar, spaced out to 17 characters.
constexpr std::array<std::string_view, 12> kSpacedMonthNames = {
    "  J A N U A R Y  ", " F E B R U A R Y ", "    M A R C H    ", "    A P R I L    ",
    "      M A Y      ", "     J U N E     ", "     J U L Y     ", "   A U G U S T   ",
    "S E P T E M B E R", "  O C T O B E R  ", " N O V E M B E R ", " D E C E M B E R "};

// The digits of the printed year with `gap` between them: "1 9 9 1" on the
// large calendar, "1  9  9  1" on the two-year calendar, "2 0 0 0" from 2000.
std::string spaced_year(int year, std::string_view gap) {
  std::string digits = year_text(year), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) out += gap;
    out += digits[i];
  }
  return out;
}

// The week rows of a month: seven day cells each, Sunday first. A cell
// holds the day right-aligned in its width (`sunday_width` on Sundays,
// `sunday_width` + 1 on the other days); cells outside the month are blank.
std::vector<std::string> week_rows(int year, int month, std::size_t sunday_width) {
  const int first = shared::weekday(shared::day_number(year, month, 1));
  const int days = shared::days_in_month(year, month);
  std::vector<std::string> rows;
  std::string row;
  for (int cell = 1; cell - first + 1 <= days || (cell - 1) % 7 != 0; ++cell) {
    const int day = cell - first + 1;
    const std::size_t width = (cell - 1) % 7 == 0 ? sunday_width : sunday_width + 1;
    std::string text = day >= 1 && day <= days ? std::to_string(day) : "";
    row += right_aligned(text, width);
    if (cell % 7 == 0) {
      rows.push_back(row);
      row.clear();
    }
  }
  return rows;
}

// The small month block of the first calendar, 22 characters wide: the
// title centred, the framed weekday header and the week rows, each week row
// followed by a blank framed row.
std::vector<std::string> small_block(int year, int month) {
  const std::string v = ch(code::kVertical);
  std::vector<std::string> block = {
      shared::centred(std::string(month_name(month)) + "  " + year_text(year), 22),
      ch(code::kTopLeft) + ch(code::kHorizontal, 20) + ch(code::kTopRight),
      v + " S  M  T  W  T  F  S" + v,
      ch(code::kLeftTee) + ch(code::kHorizontal, 20) + ch(code::kRightTee),
      v + std::string(20, ' ') + v};
  for (const std::string& row : week_rows(year, month, 2)) {
    block.push_back(v + row + v);
    block.push_back(v + std::string(20, ' ') + v);
  }
  block.push_back(ch(code::kBottomLeft) + ch(code::kHorizontal, 20) + ch(code::kBottomRight));
  return block;
}

// One year column of the two-year calendar: its week lines, each a
// two-character prefix (a blank and a letter of the month's code on the
// month's first three rows), the framed cells; a month of January to
// November that ends on a Saturday is followed by a blank framed row.
std::vector<std::string> year_column(int year) {
  const std::string v = ch(code::kVertical);
  std::vector<std::string> lines;
  for (int month = 1; month <= 12; ++month) {
    std::vector<std::string> rows = week_rows(year, month, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string prefix = i < 3 ? std::string(" ") + month_code(month)[i] : "  ";
      lines.push_back(prefix + v + rows[i] + v);
    }
    if (month < 12 && rows.back().substr(18, 2) != "  ")
      lines.push_back("  " + v + std::string(20, ' ') + v);
  }
  return lines;
}

}  // namespace

std::vector<std::string> first_calendar(int year, int month) {
  const std::string v = ch(code::kVertical), h = ch(code::kHorizontal);
  const std::string margin(4, ' ');
  std::vector<std::string> lines = {
      margin + ch(code::kTopLeft) + ch(code::kHorizontal, 39) + ch(code::kTopRight),
      margin + v + "    " + std::string(kSpacedMonthNames[static_cast<std::size_t>(month - 1)]) +
          "     " + spaced_year(year, " ") + "      " + v,
      margin + v + ch(code::kTopLeft) + ch(code::kHorizontal, 37) + ch(code::kTopRight) + v,
      margin + v + v + "   S    M    T    W    T    F    S   " + v + v,
      margin + v + ch(code::kLeftTee) + ch(code::kHorizontal, 37) + ch(code::kRightTee) + v};
  const std::string blank_row = margin + v + v + std::string(37, ' ') + v + v;
  lines.push_back(blank_row);
  for (const std::string& row : week_rows(year, month, 4)) {
    lines.push_back(margin + v + v + row + "   " + v + v);
    lines.push_back(blank_row);
  }
  lines.push_back(margin + v + ch(code::kBottomLeft) + ch(code::kHorizontal, 37) +
                  ch(code::kBottomRight) + v);
  lines.push_back(margin + ch(code::kBottomLeft) + ch(code::kHorizontal, 39) +
                  ch(code::kBottomRight));
  lines.resize(23);

  // The months before and after, side by side from line 24.
  const std::vector<std::string> left =
      month == 1 ? small_block(year - 1, 12) : small_block(year, month - 1);
  const std::vector<std::string> right =
      month == 12 ? small_block(year + 1, 1) : small_block(year, month + 1);
  for (std::size_t i = 0; i < 23; ++i) {
    std::string line = i < left.size() ? "  " + left[i] : std::string(24, ' ');
    if (i < right.size()) line += " " + right[i];
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> second_calendar(int year) {
  const std::string v = ch(code::kVertical);
  const std::string header = v + " S  M  T  W  T  F  S" + v;
  const std::string blank = v + std::string(20, ' ') + v;
  const std::vector<std::string> left = year_column(year);
  const std::vector<std::string> right = year_column(year + 1);

  std::vector<std::string> lines = {std::string(9, ' ') + spaced_year(year, "  ") +
                                        std::string(15, ' ') + spaced_year(year + 1, "  "),
                                    "  " + header + "   " + header, "  " + blank + "   " + blank};
  // Both columns take 64 week lines, or 65 in a leap year that begins on a
  // Saturday; then the calendar runs to line 68, and the column that ends
  // earlier leaves its part of the last line blank.
  const std::size_t weeks = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < weeks; ++i) {
    std::string line = i < left.size() ? left[i] : std::string(24, ' ');
    if (i < right.size()) line += " " + right[i];
    lines.push_back(line);
  }
  if (lines.size() < 67) lines.resize(67);
  return lines;
}

}  // namespace builder
