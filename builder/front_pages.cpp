#include "builder/front_pages.h"

#include "builder/calendar.h"
#include "builder/codes.h"
#include "builder/forms.h"
#include "builder/intensity_graph.h"
#include "builder/page_file.h"
#include "shared/program_frame.h"

namespace builder {
namespace {

void add_blank(std::vector<std::string>& lines, std::size_t count) {
  lines.insert(lines.end(), count, std::string());
}

// Page 1: the title block, the intensity graph of the month in its box and
// the first calendar of the month.
std::vector<std::string> cover_page(const Subject& subject, int year, int month) {
  const int width = static_cast<int>(kLineWidth);
  std::vector<std::string> page;
  page.emplace_back();
  page.push_back(shared::centred(product_name() + "  Personal Planner", width));
  page.emplace_back();
  page.push_back(shared::centred("UNIQUELY PREPARED FOR", width));
  page.emplace_back();
  page.push_back(shared::centred(subject.title, width));
  add_blank(page, 6);

  const std::string v = ch(code::kVertical);
  page.push_back(" " + ch(code::kTopLeft) + ch(code::kHorizontal, 45) + ch(code::kTopRight) + "  ");
  for (const std::string& graph_line : intensity_graph(subject.birth_day_number, year, month))
    page.push_back(" " + v + v + fit(graph_line, 44) + v + "  ");
  page.push_back(" " + ch(code::kBottomLeft) + ch(code::kHorizontal, 45) + ch(code::kBottomRight) +
                 "  ");

  add_blank(page, 5);
  const std::vector<std::string> calendar = first_calendar(year, month);
  page.insert(page.end(), calendar.begin(), calendar.end());
  return page;
}

}  // namespace

std::vector<std::string> front_pages(const Subject& subject, int year, int month,
                                     int calendar_year) {
  std::vector<std::string> lines = cover_page(subject, year, month);

  const std::vector<std::string> form = form_page("COPRETCA.FRM", FormStyle::plain);
  lines.insert(lines.end(), form.begin(), form.end());

  // Page 3: the two-year calendar at the foot of the page. It has 67 lines,
  // or 68 when one of its years needs 65 week lines; the blank lines above
  // it make up the page.
  const std::vector<std::string> calendar = second_calendar(calendar_year);
  add_blank(lines, kPageLines - calendar.size());
  lines.insert(lines.end(), calendar.begin(), calendar.end());

  // Pages 4 and 5 stay blank until the month end writes the month pages.
  add_blank(lines, 2 * kPageLines);
  for (std::string& line : lines) line.resize(kLineWidth, ' ');
  return lines;
}

}  // namespace builder
