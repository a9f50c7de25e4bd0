// The menu program MORAVEL: one place to run the whole suite. It sets up a
// planner directory, edits the installation options, writes the planners
// list and starts `natal', `motions', `builder' and the print program with
// the start marker, waiting for each and coming back to its main menu.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace menu {

// What the menu takes from where it is installed.
struct MenuSetup {
  // The menu's own directory, DOS style with a final "\": where the suite's
  // programs are when the options name no program directory.
  std::string own_directory;
  // Where the suite's data files are looked for, in order.
  std::vector<std::string> data_directories;
  // Whether a command (an archiver program) is installed.
  std::function<bool(std::string_view command)> command_installed;
};

// The whole run of the menu with its command tail; the exit status.
int run(platform::Platform& p, const std::string& tail, const MenuSetup& setup);

}  // namespace menu
