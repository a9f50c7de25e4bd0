// The suite's data files that a planner directory needs, and setting up a
// new planner directory from the installed data: the city list, the
// holidays file, the implications databases and the form files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

constexpr std::array<std::string_view, 10> kDataFiles = {
    "CITIES.DAT", "HOLIDAYS.DAT", "BRAVIK.DBP",   "BRAVIK.DBS", "SID.DBP",
    "SID.DBS",    "COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM",  "ORDER.FRM",
};

struct DataCopy {
  std::string name;    // the file in the current directory
  std::string source;  // where it comes from
};

struct DataPlan {
  std::vector<DataCopy> copies;          // missing here, found in a data directory
  std::vector<std::string> unavailable;  // missing here and in every data directory
};

// The data files missing in the current directory, each found in the first
// of `data_directories` that has it.
DataPlan plan_data_files(const std::vector<std::string>& data_directories);

// Copies the planned files that are still missing; a file the user has is
// never overwritten, and a copy cut short is removed. The names that could
// not be copied.
std::vector<std::string> copy_data_files(const DataPlan& plan);

}  // namespace menu
