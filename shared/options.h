// The installation options file "MORAVEL.OPT", written by the menu program
// and only read here.
#pragma once

#include <string>

namespace shared {

struct Options {
  bool file_found = false;                // false: no options file (first run, or started by hand)
  std::string program_directory;          // "/E:", a DOS-style prefix such as C:\PLANS\ (or empty)
  bool monochrome = false;                // "/M"
  std::string archive_name = "PLANNERS";  // "/A:"
  std::string archiver = "LZH";           // "/Z:": ARC, LZH, ZIP or ZOO
  bool archiver_given = false;            // a "/Z:" tag was read
  std::string version_text;               // "/V:", read and ignored
};

// Reads "MORAVEL.OPT" from the current directory, item by item. Within an
// item a tag's value runs to the next "/" (a "/" is added to every item);
// when a tag occurs in several items the last one read wins. A missing file
// gives the defaults.
Options read_options(const std::string& file_name = "MORAVEL.OPT");

}  // namespace shared
