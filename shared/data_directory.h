// Where a program of the suite finds the shipped data (the city list, the
// holidays file, the implications databases and the form files) to set up
// a new planner directory: relative to the program's own location, so that
// an installation that is moved elsewhere as a whole still finds its data.
//
//   installed:   <prefix>/bin/MORAVEL     ->  <prefix>/share/moravel/
//   build tree:  <build>/MORAVEL          ->  <build>/data/ (the compiled
//                                             databases), then the source
//                                             tree's data/ and data/forms/
//
// The menu program looks in data_directories() in order and takes each file
// from the first directory that has it.
#pragma once

#include <string>
#include <vector>

namespace shared {

// The directory of the running program: the target of /proc/self/exe, else
// `argv0` made absolute.
std::string program_directory(const char* argv0);

// The installation's data directory for a program in `program_directory`:
// the install's data directory relative to its program directory
// ("../share/moravel" for the usual layout), made absolute.
std::string installed_data_directory(const std::string& program_directory);

// Every directory that may hold the shipped data, in the order to look:
// the build tree's data/ beside the program, the installed data directory,
// and, for a program that has no installed data directory (one of the
// build tree), the source tree's data/ and data/forms/.
std::vector<std::string> data_directories(const char* argv0);

}  // namespace shared
