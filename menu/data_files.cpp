/*
 * Finds which of the suite's data files the current directory lacks and copies them in. Planning
 * only reads the disk, so its result can be shown to the user before anything is written. Copying
 * then tests every planned name again, because files may have appeared since.
 */
#include "menu/data_files.h"

#include <filesystem>

#include "platform/files.h"

namespace menu {

namespace fs = std::filesystem;

DataPlan plan_data_files(const std::vector<std::string>& data_directories) {
  DataPlan plan;
  for (std::string_view file : kDataFiles) {
    std::string name(file);
    std::error_code ec;
    if (fs::exists(name, ec)) continue;
    std::string source;
    for (const std::string& directory : data_directories) {
      fs::path candidate = fs::path(directory) / name;
      if (fs::is_regular_file(candidate, ec)) {
        source = candidate.string();
        break;
      }
    }
    if (source.empty())
      plan.unavailable.push_back(name);
    else
      plan.copies.push_back({name, source});
  }
  return plan;
}

std::vector<std::string> copy_data_files(const DataPlan& plan) {
  std::vector<std::string> failed;
  for (const DataCopy& copy : plan.copies) {
    std::error_code ec;
    if (fs::exists(copy.name, ec)) continue;
    // Copied under a name of its own first, so that a full disk leaves no
    // half file under the real name.
    const std::string temporary = copy.name.substr(0, copy.name.find('.')) + ".$$$";
    // BRAVIK.DBP and BRAVIK.DBS both pass through BRAVIK.$$$, which works because one copy is
    // finished before the next begins.
    fs::copy_file(copy.source, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec && !fs::exists(copy.name, ec)) fs::rename(temporary, copy.name, ec);
    if (ec || !fs::exists(copy.name, ec)) {
      platform::delete_file(temporary);
      failed.push_back(copy.name);
    }
  }
  return failed;
}

}  // namespace menu
