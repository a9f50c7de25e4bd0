#include "menu/options_file.h"

#include <filesystem>

#include "platform/files.h"
#include "shared/options.h"
#include "shared/text.h"

namespace menu {
namespace {

// The tags the menu writes itself (without their "/").
bool menu_tag(std::string_view piece) {
  piece = shared::trim(piece);
  return piece == "M" || piece.starts_with("E:") || piece.starts_with("A:") ||
         piece.starts_with("Z:") || piece.starts_with("V:");
}

// The line without the menu's own options: the "/"-separated pieces of
// other tags, and any text before the first "/". Empty when nothing else.
std::string other_options(std::string line) {
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
    line = line.substr(1, line.size() - 2);
  std::string kept;
  std::size_t slash = line.find('/');
  kept = std::string(shared::trim(line.substr(0, slash)));
  while (slash != std::string::npos) {
    std::size_t next = line.find('/', slash + 1);
    std::string piece = line.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
    if (!menu_tag(piece)) kept += "/" + piece;
    slash = next;
  }
  return std::string(shared::trim(kept));
}

}  // namespace

OptionsFileRead read_install_options() {
  OptionsFileRead result;
  const std::string file(kOptionsFile);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return result;
  auto lines = platform::read_lines(file);
  shared::Options read = shared::read_options(file);
  if (!lines || !read.file_found) {
    result.state = OptionsFileState::unreadable;
    return result;
  }
  result.state = OptionsFileState::read;
  InstallOptions& o = result.options;
  // A blank after a value (an option line such as "/Z:ZIP /M") is no part of it.
  o.program_directory = shared::trim(read.program_directory);
  o.monochrome = read.monochrome;
  o.archive_name = shared::trim(read.archive_name);
  if (read.archiver_given) o.archiver = shared::trim(read.archiver);
  for (const std::string& line : *lines) {
    std::string kept = other_options(line);
    if (!kept.empty()) o.kept.push_back(kept);
  }
  return result;
}

std::vector<std::string> options_lines(const InstallOptions& options) {
  // A directory with a comma stands in quotes, or the reader would end the
  // item there.
  std::string directory = "/E:" + options.program_directory;
  if (directory.find(',') != std::string::npos) directory = "\"" + directory + "\"";
  std::vector<std::string> lines = {directory};
  if (options.monochrome) lines.push_back("/M");
  lines.push_back("/A:" + options.archive_name);
  lines.push_back("/Z:" + options.archiver);
  lines.push_back("/V:" + std::string(kVersionTag));
  lines.insert(lines.end(), options.kept.begin(), options.kept.end());
  return lines;
}

bool save_install_options(const InstallOptions& options) {
  return replace_file(std::string(kOptionsFile), options_lines(options));
}

std::string dos_directory(std::string_view directory) {
  std::string dos(shared::trim(directory));
  for (char& c : dos)
    if (c == '/') c = '\\';
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

bool replace_file(const std::string& name, const std::vector<std::string>& lines) {
  return platform::replace_lines(name, name.substr(0, name.find('.')) + ".$$$", lines);
}

}  // namespace menu
