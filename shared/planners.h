// The planners list "PLANNERS": the planner names of this run, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shared {

// Every item of the list, in file order (a line MARY,JOHN names two
// planners; a name listed twice is treated twice). Empty items, such as a
// blank line, name no planner and are skipped. Empty optional when the file
// cannot be opened.
std::optional<std::vector<std::string>> read_planners(const std::string& file_name = "PLANNERS");

}  // namespace shared
