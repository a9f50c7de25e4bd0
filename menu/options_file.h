// The installation options as the menu edits them, and "MORAVEL.OPT"
// written one option a line. Options of the file that the menu does not
// know are kept as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menu {

constexpr std::string_view kOptionsFile = "MORAVEL.OPT";
// The version tag the menu writes ("/V:").
constexpr std::string_view kVersionTag = "1.9";
// The archiver kinds the builder knows ("/Z:"), in the order the menu offers them.
constexpr std::string_view kArchiverKinds[] = {"ZIP", "ARC", "LZH", "ZOO"};

struct InstallOptions {
  std::string program_directory;  // "/E:", DOS style, ending with "\" unless empty
  bool monochrome = false;        // "/M"
  std::string archive_name = "PLANNERS";
  // A file without "/Z:" means ZIP on this system, as the builder and the
  // print program read it.
  std::string archiver = "ZIP";
  std::vector<std::string> kept;  // the file's other options, one line each
};

enum class OptionsFileState { missing, read, unreadable };

struct OptionsFileRead {
  OptionsFileState state = OptionsFileState::missing;
  InstallOptions options;  // the defaults unless the file was read
};

// Reads MORAVEL.OPT with the suite's own reader, and keeps, line by line,
// the options with tags other than /E: /M /A: /Z: /V:.
OptionsFileRead read_install_options();

// The lines of MORAVEL.OPT for these options.
std::vector<std::string> options_lines(const InstallOptions& options);

// Writes MORAVEL.OPT whole or not at all (see replace_file). False when
// it could not be written; the old file is then as it was.
bool save_install_options(const InstallOptions& options);

// A directory as the options file holds it: every "/" turned into "\" (a
// value ends at the next "/"), and a final "\" added. Empty stays empty.
std::string dos_directory(std::string_view directory);

// Writes the lines (each ended by CR LF) whole or not at all, through the
// file of `name`'s base name with the extension ".$$$" (platform::replace_lines).
bool replace_file(const std::string& name, const std::vector<std::string>& lines);

}  // namespace menu
