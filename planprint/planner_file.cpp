/*
 * Turns the raw bytes of a planner file into lines of 50 codes and draws a title from those lines.
 * parse_planner_file checks the fixed grid and throws PrintError at the first breach, so the
 * PlannerFile it returns holds whole pages. planner_title reads such a file without changing it:
 * the month comes from the name, the subject from the cover, and the year from the front pages
 * once the month is known.
 */
#include "planprint/planner_file.h"

#include <array>

#include "shared/date_text.h"
#include "shared/text.h"

namespace planprint {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

PlannerFile parse_planner_file(const std::string& name, std::string_view bytes) {
  // Zero bytes would pass both remainder checks below and give a file of no pages.
  if (bytes.empty()) throw PrintError(name + " is empty.");
  if (bytes.size() % kLineBytes != 0)
    throw PrintError(name + " is cut short: its " + std::to_string(bytes.size()) +
                     " bytes are no whole number of 52-byte lines.");
  PlannerFile file{name, {}};
  std::size_t count = bytes.size() / kLineBytes;
  file.lines.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    std::string_view line = bytes.substr(n * kLineBytes, kLineBytes);
    std::string_view text = line.substr(0, kPageColumns);
    // A stray CR or LF within the 50 columns is refused too, even where the 52-byte grid fits.
    if (line.substr(kPageColumns) != "\r\n" || text.find_first_of("\r\n") != std::string_view::npos)
      throw PrintError(name + ": line " + std::to_string(n + 1) +
                       " is not 50 characters followed by CR LF.");
    file.lines.emplace_back(text);
  }
  if (count % kPageLines != 0)
    throw PrintError(name + " is cut short: its " + std::to_string(count) +
                     " lines are no whole number of 74-line pages.");
  return file;
}

PlannerTitle planner_title(const PlannerFile& file) {
  PlannerTitle title;
  std::size_t dot = file.name.rfind('.');
  // "MARY.B03" has its dot at 4 and is 8 long, so mm is "03" and the month 3.
  if (dot != std::string::npos && file.name.size() == dot + 4) {
    std::string_view mm = std::string_view(file.name).substr(dot + 2);
    if (mm[0] >= '0' && mm[0] <= '1' && mm[1] >= '0' && mm[1] <= '9')
      title.month = (mm[0] - '0') * 10 + (mm[1] - '0');
    // 13 to 19 get past the digit test; they count as no month, like 00.
    if (title.month > 12) title.month = 0;
  }
  // The subject title is the first line with text after "UNIQUELY PREPARED
  // FOR" on the cover.
  std::size_t cover = std::min(file.lines.size(), kPageLines);
  for (std::size_t n = 0; n + 1 < cover && title.subject.empty(); ++n) {
    if (shared::trim(file.lines[n]) != "UNIQUELY PREPARED FOR") continue;
    for (std::size_t k = n + 1; k < cover && title.subject.empty(); ++k)
      title.subject = shared::trim(file.lines[k]);
  }
  if (title.month == 0) {
    title.period = "Forecast report";
    return title;
  }
  // The year: the month pages carry the month name + "  " + the four digits
  // of the year ("March  1991", "January  2027").
  std::string wanted = std::string(kMonthNames[title.month - 1]) + "  ";
  // The search covers at most the first five pages, 370 lines.
  std::size_t front = std::min(file.lines.size(), 5 * kPageLines);
  for (std::size_t n = 0; n < front && title.year == 0; ++n) {
    const std::string& line = file.lines[n];
    for (std::size_t at = line.find(wanted); at != std::string::npos && title.year == 0;
         at = line.find(wanted, at + 1)) {
      const std::size_t digits = at + wanted.size();
      // Later matches lie further right, so they have no room for four digits either.
      if (digits + 4 > line.size()) break;
      int year = 0;
      bool all_digits = true;
      for (std::size_t k = digits; k < digits + 4; ++k) {
        all_digits = all_digits && line[k] >= '0' && line[k] <= '9';
        year = year * 10 + (line[k] - '0');
      }
      // A match with other characters or a year out of range is passed over, and the search goes
      // on.
      if (all_digits && year >= shared::kFirstYear && year <= shared::kLastYear) title.year = year;
    }
  }
  title.period = std::string(kMonthNames[title.month - 1]);
  if (title.year) title.period += " " + std::to_string(title.year);
  return title;
}

}  // namespace planprint
