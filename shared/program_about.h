// What every program of the suite says of itself when asked on its command
// line: `--help` prints its usage and `--version` its version, both to
// standard output with exit status 0, before the start check looks at the
// command tail. Any other command line goes to the program as before.
//
// Use from a program's main():
//
//   constexpr shared::ProgramAbout kAbout{.name = "natal", .purpose = ..., .usage = ...};
//   int main(int argc, char** argv) { return shared::run_program(argc, argv, kAbout, natal::run); }
//
// or, for a program that does not run on the platform's screen, first
//   if (auto status = shared::answer_help_or_version(argc, argv, kAbout)) return *status;
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace shared {

// The suite's version, as the banner of the programs shows it.
inline constexpr std::string_view kVersion = "1.9";

struct ProgramAbout {
  std::string_view name;        // the program's file name, "natal"
  std::string_view purpose;     // one line: what it is for
  std::string_view usage;       // the usage lines after "Usage: " (with the name in them)
  std::string_view details;     // paragraphs that follow, each line ended by "\n"
  bool started_by_menu = true;  // the help tells of the start marker
};

// The text --help prints and the line --version prints.
std::string help_text(const ProgramAbout& about);
std::string version_text(const ProgramAbout& about);

// When the command line is exactly `--help` or `--version`: prints the text
// and gives exit status 0; otherwise empty.
std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramAbout& about);

// answer_help_or_version, else platform::run_program.
int run_program(int argc, const char* const* argv, const ProgramAbout& about,
                const std::function<int(platform::Platform&, const std::string& tail)>& main_flow);

}  // namespace shared
