#include "shared/options.h"

#include <optional>

#include "platform/files.h"

namespace shared {

// The value of `tag` in `item` (which ends with "/"): the text after the
// tag's first occurrence up to the next "/". Empty optional when absent.
static std::optional<std::string> tag_value(const std::string& item, const std::string& tag) {
  std::size_t at = item.find(tag);
  if (at == std::string::npos) return std::nullopt;
  std::size_t from = at + tag.size();
  std::size_t to = item.find('/', from);
  return item.substr(from, to - from);
}

Options read_options(const std::string& file_name) {
  Options options;
  platform::TextReader reader;
  if (!reader.open(file_name)) return options;
  options.file_found = true;
  while (!reader.eof()) {
    std::string item = reader.read_item() + "/";
    if (auto v = tag_value(item, "/E:")) options.program_directory = *v;
    if (item.find("/M") != std::string::npos) options.monochrome = true;
    if (auto v = tag_value(item, "/A:")) options.archive_name = *v;
    if (auto v = tag_value(item, "/Z:")) {
      options.archiver = *v;
      options.archiver_given = true;
    }
    if (auto v = tag_value(item, "/V:")) options.version_text = *v;
  }
  return options;
}

}  // namespace shared
