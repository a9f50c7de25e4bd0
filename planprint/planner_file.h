// A planner file or forecast report as the builder writes it: whole pages of
// 74 lines, each line 50 characters followed by CR LF.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace planprint {

constexpr std::size_t kPageColumns = 50;
constexpr std::size_t kPageLines = 74;
constexpr std::size_t kLineBytes = kPageColumns + 2;

// A failure that ends the run: its text, naming the file, goes to standard
// error.
struct PrintError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PlannerFile {
  std::string name;                // as archived, "MARY.B01"
  std::vector<std::string> lines;  // 50 bytes each, a multiple of 74 of them

  std::size_t page_count() const { return lines.size() / kPageLines; }
  // The 74 lines of page `page` (from 1).
  std::vector<std::string>::const_iterator page(std::size_t page) const {
    return lines.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPageLines);
  }
};

// Reads the bytes of `name` into pages; throws PrintError when they are not
// whole pages of 52-byte lines.
PlannerFile parse_planner_file(const std::string& name, std::string_view bytes);

// What the cover tells about the file, for the document title.
struct PlannerTitle {
  std::string subject;  // the subject title of the cover, or empty
  std::string period;   // "March 1991", "Forecast report", or empty
  int year = 0;         // 1991, or 0 when no month page names it
  int month = 0;        // 1 to 12 from the file name; 0 for the report
};
PlannerTitle planner_title(const PlannerFile& file);

}  // namespace planprint
