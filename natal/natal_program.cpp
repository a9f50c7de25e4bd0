#include "natal/natal_program.h"

#include "shared/program_frame.h"

namespace natal {

int run(platform::Platform& p, const std::string& tail) {
  auto& s = p.screen();
  bool colour = p.colour_display();
  shared::Options options = shared::read_options();
  if (!options.file_found) {
    s.color(platform::kGrey, platform::kBlack);
    s.clear();
    s.print("Do you have a color display? (y/n) ");
    std::string answer = p.keyboard().read_line(s);
    if (answer == "N" || answer == "n") colour = false;
  }
  if (options.monochrome) colour = false;
  (void)colour;
  s.clear();
  shared::StartDecision start = shared::start_check(shared::Program::natal, tail);
  if (start.action != shared::StartAction::main_flow)
    return shared::hand_over_to_menu(p, shared::Program::natal, options.program_directory);
  return 0;
}

}  // namespace natal
