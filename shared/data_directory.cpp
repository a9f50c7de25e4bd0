#include "shared/data_directory.h"

#include <filesystem>

// The data directory relative to the program directory, as the install
// lays them out; the source tree's data/ of the build.
#ifndef MORAVEL_DATA_FROM_BIN
#define MORAVEL_DATA_FROM_BIN "../share/moravel"
#endif
#ifndef MORAVEL_SOURCE_DATA
#define MORAVEL_SOURCE_DATA ""
#endif

namespace shared {

namespace fs = std::filesystem;

std::string program_directory(const char* argv0) {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) program = fs::absolute(argv0 ? argv0 : "", ec);
  return program.parent_path().string();
}

std::string installed_data_directory(const std::string& program_directory) {
  return (fs::path(program_directory) / MORAVEL_DATA_FROM_BIN).lexically_normal().string();
}

std::vector<std::string> data_directories(const char* argv0) {
  const std::string own = program_directory(argv0);
  std::vector<std::string> directories = {(fs::path(own) / "data").string(),
                                          installed_data_directory(own)};
  // The source tree is where a program of the build tree finds the files
  // that the build does not make; an installed program has its own.
  const std::string source = MORAVEL_SOURCE_DATA;
  std::error_code ec;
  if (!source.empty() && !fs::is_directory(directories[1], ec)) {
    directories.push_back(source);
    directories.push_back((fs::path(source) / "forms").string());
  }
  return directories;
}

}  // namespace shared
