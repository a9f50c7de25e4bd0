// Where the planner files come from: loose files in the current directory,
// or the planner archive that MORAVEL.OPT names ("/A:" base name, "/Z:"
// archiver kind). A loose file is taken before an archived one of the same
// name: the builder deletes a file once its move into the archive worked,
// so a loose file is the newer one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/options.h"

namespace planprint {

class PlannerSource {
 public:
  // Reads the archive's contents for the planner `planner` (a DOS base
  // name in capitals) at once; throws PrintError when the archive is there
  // but cannot be read.
  PlannerSource(const shared::Options& options, const std::string& planner);

  // The names of the planner's files (NAME.Smm: size letter B, P or W, mm
  // 00 to 12), loose or archived, in name order.
  std::vector<std::string> names() const;
  // The bytes of one of them; throws PrintError.
  std::string read(const std::string& file_name) const;

  // "PLANNERS.ZIP", or empty when the archiver kind is none of the four.
  const std::string& archive_file() const { return archive_file_; }
  bool archive_found() const { return archive_found_; }

 private:
  std::string planner_;
  std::string kind_;
  std::string archive_file_;
  bool archive_found_ = false;
  std::vector<std::string> loose_;
  // Archived files by upper-case name: their contents (ZIP, LZH) or, for
  // ARC and ZOO, the name as the archive lists it, extracted on demand.
  std::map<std::string, std::string> archived_;
};

// True when `file_name` is `planner` + "." + a size letter + 00 to 12.
bool is_planner_file_name(const std::string& file_name, const std::string& planner);

// The month of a name that ends in two digits ("MARY.B03": 3); 0 for the
// forecast report.
inline int planner_file_month(std::string_view file_name) {
  return (file_name[file_name.size() - 2] - '0') * 10 + (file_name.back() - '0');
}

// Runs `argv` without a shell and returns what it wrote to standard output,
// or nothing when it could not be started or did not end with status 0.
std::optional<std::string> run_for_output(const std::vector<std::string>& argv);

}  // namespace planprint
