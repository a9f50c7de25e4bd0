#include "shared/planners.h"

#include "platform/files.h"

namespace shared {

std::optional<std::vector<std::string>> read_planners(const std::string& file_name) {
  platform::TextReader reader;
  if (!reader.open(file_name)) return std::nullopt;
  std::vector<std::string> names;
  while (!reader.eof()) {
    std::string name = reader.read_item();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace shared
