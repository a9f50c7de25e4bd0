#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "menu/menu_program.h"
#include "menu/options_file.h"

namespace {

namespace fs = std::filesystem;

// Whether `command` is an executable file in one of the PATH directories.
bool on_path(std::string_view command) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    fs::path candidate = fs::path(rest.substr(0, colon)) / command;
    std::error_code ec;
    if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, ec)) return true;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

// Where the menu is installed, and the data directories beside it: in a
// build tree the built databases in <build>/data and the source tree's
// data/; in an installation <prefix>/share/moravel.
menu::MenuSetup installed_setup(const char* argv0) {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) program = fs::absolute(argv0, ec);
  fs::path directory = program.parent_path();
  menu::MenuSetup setup;
  setup.own_directory = menu::dos_directory(directory.string());
  setup.data_directories = {
      (directory / "data").string(),
      (directory / "../share/moravel").lexically_normal().string(),
      (directory / "../share/moravel/forms").lexically_normal().string(),
      std::string(MORAVEL_SOURCE_DATA) + "/",
      std::string(MORAVEL_SOURCE_DATA) + "/forms",
  };
  setup.command_installed = on_path;
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  const menu::MenuSetup setup = installed_setup(argv[0]);
  return platform::run_program(argc, argv, [&](platform::Platform& p, const std::string& tail) {
    return menu::run(p, tail, setup);
  });
}
