#include "builder/month_end.h"

#include <cmath>

#include "builder/codes.h"
#include "builder/day_pages.h"
#include "builder/forms.h"

namespace builder {
namespace {

// Records of the two month pages reserved after the front pages.
constexpr std::size_t kMonthGridRecord = 223;
constexpr std::size_t kMonthTextRecord = 297;

constexpr std::string_view kRearTitle = "   (CONTINUED TEXT FROM PREVIOUS PAGES)           ";
constexpr std::string_view kWeekdayLetters = "SMTWTFS";

// "July  1991" behind the whole part of half the room left in 32.
std::string month_title(const MonthState& month) {
  std::string title = std::string(month_name(month.month)) + "  " + year_text(month.year);
  std::size_t margin = title.size() < 32 ? (32 - title.size()) / 2 : 0;
  return blanks(margin) + title;
}

// A text centered in `width`: the left margin rounded half to even.
std::string centered(std::string_view text, std::size_t width) {
  double room = static_cast<double>(width) - static_cast<double>(text.size());
  long left = room > 0 ? std::lrint(room / 2) : 0;
  return fit(blanks(static_cast<std::size_t>(left)) + std::string(text), width);
}

}  // namespace

int rear_page_count(std::size_t total_lines) {
  if (total_lines == 0) return 0;
  return static_cast<int>((total_lines + 1 + 72) / 73);
}

std::vector<std::string> rear_pages(const RearLines& month_rear, const RearLines& day_rear) {
  std::vector<std::string> page;
  const std::size_t total = month_rear.lines.size() + day_rear.lines.size();
  if (total == 0) return page;
  page.push_back("");
  page.push_back(std::string(kRearTitle));
  int counter = 1;
  auto add = [&](const std::string& line) {
    ++counter;
    if (counter == 1) page.push_back("");
    page.push_back(fit(line, kTextWidth) + blanks(6));
    if (counter == 73) counter = 0;
  };
  for (const std::string& line : month_rear.lines) add(line);
  for (const std::string& line : day_rear.lines) add(line);
  const std::size_t room = 73 * static_cast<std::size_t>(rear_page_count(total));
  if (total < room) page.resize(page.size() + room - total - 1);
  return page;
}

std::vector<std::string> notes_pages(int count) {
  std::vector<std::string> pages;
  for (int i = 0; i < count; ++i) {
    pages.push_back(centered("NOTES AND MEMOS", kLineWidth));
    pages.resize(pages.size() + kPageLines - 1);
  }
  return pages;
}

int notes_page_count(int days_in_month, int rear_pages) {
  return 69 - 2 * days_in_month - rear_pages;
}

void draw_grid_bars(MonthState& month) {
  for (std::size_t k = 1; k <= month.list.size(); ++k)
    draw_bar(month.grid, chart_column(static_cast<int>(k)), 1, month.days(),
             slot_char(static_cast<int>(k)));
}

std::vector<std::string> month_grid_page(const MonthState& month, std::string_view planner_name) {
  const std::string v = ch(code::kVertical);
  auto tab = [](std::size_t before) { return blanks(before) + ch(code::kTabLeft); };
  const int first_weekday = shared::weekday(shared::day_number(month.year, month.month, 1));
  std::vector<std::string> page;
  page.push_back(tab(7) + blanks(42));
  page.push_back(tab(6) + fit(month_title(month), 31));
  page.push_back(" " + std::string(month_code(month.month)) + " " + tab(0) + blanks(44));
  page.push_back(tab(4) + blanks(22) + "Uniquely prepared for: ");
  page.push_back(tab(3) + ch(code::kTopLeft) + ch(code::kHorizontal, 4) + ch(code::kTopTee) +
                 ch(code::kHorizontal, 39) + ch(code::kTopRight));
  page.push_back(tab(2) + " " + v + " DAY" + v + std::string(kAppointmentsTitle) + v);
  page.push_back(tab(1) + "  " + ch(code::kLeftTee) + ch(code::kHorizontal, 4) + ch(code::kCross) +
                 ch(code::kHorizontal, 39) + ch(code::kRightTee));
  page.push_back(tab(0) + "   " + v + "  " + ch(code::kBefore) + " " + v + month.grid[0] + v);
  for (int i = 1; i <= month.days(); ++i) {
    std::string prefix = blanks(4);
    for (const MonthPhase& p : month.phases)
      if (p.day == i) prefix = phase_prefix(p.phase, p.sign);
    const char letter = kWeekdayLetters[static_cast<std::size_t>((first_weekday + i - 2) % 7)];
    page.push_back(row_separator());
    page.push_back(prefix + v + letter + right_aligned(std::to_string(i), 3) + v +
                   month.grid[static_cast<std::size_t>(i)] + v);
  }
  page.push_back(row_separator());
  page.push_back("    " + v + "  " + ch(code::kAfter) + " " + v + month.grid[32] + v);
  page.push_back(box_bottom());
  page.resize(kPageLines - 1);
  page.push_back("    " + fit(month_page_id(planner_name, month.month), 19) +
                 ch(code::kNoticeMark) + std::string(kPageIdNotice));
  for (std::string& line : page) line = fit(line, kLineWidth);
  return page;
}

std::vector<std::string> month_considerations_page(const MonthState& month,
                                                   const std::vector<std::string>& text,
                                                   std::string_view title) {
  const std::string v = ch(code::kVertical);
  const std::string rule = ch(code::kHorizontal, 44);
  auto edge = [](std::size_t after) { return ch(code::kTabRight) + blanks(after); };
  auto line = [&](int k) {
    return static_cast<std::size_t>(k) < text.size() ? fit(text[static_cast<std::size_t>(k)], 44)
                                                     : blanks(44);
  };
  std::vector<std::string> page;
  page.push_back(blanks(42) + edge(7));
  page.push_back(" " + product_name() + fit(month_title(month), 32) + edge(6));
  page.push_back(blanks(44) + edge(0) + " " + std::string(month_code(month.month)) + " ");
  page.push_back(" " + fit(title, 44) + edge(4));
  page.push_back(ch(code::kTopLeft) + rule + ch(code::kTopRight) + edge(3));
  page.push_back(v + std::string(kConsiderationsTitle) + v + " " + edge(2));
  page.push_back(ch(code::kLeftTee) + rule + ch(code::kRightTee) + "  " + edge(1));
  page.push_back(v + line(1) + v + "   " + edge(0));
  for (int k = 2; k <= kMonthTextLast; ++k) page.push_back(v + line(k) + v + blanks(4));
  page.push_back(ch(code::kBottomLeft) + rule + ch(code::kBottomRight) + blanks(4));
  page.push_back(" " + ch(code::kProductMark) + std::string(kPageFootNotice) + " ");
  return page;
}

void finish_month_file(PageFile& file, MonthState& month, const Subject& subject) {
  const std::vector<std::string> text = month_text(month, subject.options);
  draw_grid_bars(month);
  file.append(rear_pages(month.month_rear, month.day_rear));
  const int rear = rear_page_count(month.month_rear.lines.size() + month.day_rear.lines.size());
  const int notes = notes_page_count(month.days(), rear);
  if (notes >= 1) file.append(notes_pages(notes));
  file.append(subject.natal_pages);
  file.append_blank(kPageLines);
  file.append(form_page("FLYER.FRM", FormStyle::flyer));
  file.append(form_page("ORDER.FRM", FormStyle::order));
  const std::vector<std::string> grid = month_grid_page(month, subject.name);
  for (std::size_t i = 0; i < grid.size(); ++i) file.rewrite(kMonthGridRecord + i, grid[i]);
  const std::vector<std::string> page = month_considerations_page(month, text, subject.title);
  for (std::size_t i = 0; i < page.size(); ++i) file.rewrite(kMonthTextRecord + i, page[i]);
  const std::string name = file.name();
  if (!file.close()) throw BuildFailure{write_action(name)};
}

}  // namespace builder
