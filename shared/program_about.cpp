#include "shared/program_about.h"

#include <iostream>

#include "shared/program_frame.h"

namespace shared {

static_assert(kBanner.ends_with(kVersion), "the banner shows the suite's version");

// What the help of the programs that the menu starts says of their start.
static constexpr std::string_view kStartDetails =
    "Started by the menu program MORAVEL, a program gets a command tail that\n"
    "begins with the start marker, the byte 247; started without it, it starts\n"
    "the menu program instead. It works on the files of the current directory.\n";
// What every program's help ends with: how it is driven without a terminal.
static constexpr std::string_view kScriptDetails =
    "Whenever standard input is no terminal, keys are read from it in the\n"
    "scripted notation (<ENTER>, <ESC>, <F1> ...) and the last screen is\n"
    "printed to standard output.\n";

std::string help_text(const ProgramAbout& about) {
  std::string text = "Usage: " + std::string(about.usage) + "\n";
  text += "       " + std::string(about.name) + " --help | --version\n\n";
  text += std::string(about.purpose) + "\n\n";
  if (!about.details.empty()) text += std::string(about.details) + "\n";
  if (about.started_by_menu) text += kStartDetails;
  text += kScriptDetails;
  text += "\nSee " + std::string(about.name) + "(1) and moravel(7).\n";
  return text;
}

std::string version_text(const ProgramAbout& about) {
  return std::string(about.name) + " (Moravel Personal Planner) " + std::string(kVersion) + "\n";
}

std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramAbout& about) {
  if (argc != 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--help")
    std::cout << help_text(about);
  else if (argument == "--version")
    std::cout << version_text(about);
  else
    return std::nullopt;
  std::cout.flush();
  return std::cout ? 0 : 1;
}

int run_program(int argc, const char* const* argv, const ProgramAbout& about,
                const std::function<int(platform::Platform&, const std::string& tail)>& main_flow) {
  if (auto status = answer_help_or_version(argc, argv, about)) return *status;
  return platform::run_program(argc, argv, main_flow);
}

}  // namespace shared
