/*
 * Gathers what depends on the installation (the menu's own directory, the data directories and the
 * PATH test) into one setup, then hands the menu to the suite's common program start as a callback
 * that captures this setup by reference.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "menu/menu_program.h"
#include "menu/options_file.h"
#include "shared/data_directory.h"
#include "shared/program_about.h"

namespace {

namespace fs = std::filesystem;

// Whether `command` is an executable file in one of the PATH directories.
bool on_path(std::string_view command) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  // Each turn takes the part before the first colon: "/usr/bin:/bin" gives "/usr/bin", then
  // "/bin". Without a colon, substr takes the whole rest and the loop ends. An unset PATH counts
  // as empty, so nothing is found.
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    fs::path candidate = fs::path(rest.substr(0, colon)) / command;
    std::error_code ec;
    // A directory can pass the X_OK test too, hence the second test.
    if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, ec)) return true;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

// Where the menu is installed (the suite's programs are beside it), and
// where it finds the shipped data (shared/data_directory.h).
menu::MenuSetup installed_setup(const char* argv0) {
  menu::MenuSetup setup;
  setup.own_directory = menu::dos_directory(shared::program_directory(argv0));
  setup.data_directories = shared::data_directories(argv0);
  setup.command_installed = on_path;
  return setup;
}

constexpr shared::ProgramAbout kAbout{
    .name = "MORAVEL",
    .purpose =
        "The Moravel menu: the suite's steps in order (personal details, planet\n"
        "locations, the planner file, printing) and its installation options.",
    .usage = "MORAVEL",
    .details =
        "Started in a directory without the suite's data files, it offers to copy\n"
        "them in from the installed data. It is installed as moravel too.\n",
    .started_by_menu = false};

}  // namespace

int main(int argc, char** argv) {
  const menu::MenuSetup setup = installed_setup(argv[0]);
  return shared::run_program(
      argc, argv, kAbout,
      [&](platform::Platform& p, const std::string& tail) { return menu::run(p, tail, setup); });
}
