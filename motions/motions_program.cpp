#include "motions/motions_program.h"

#include "shared/program_frame.h"

namespace motions {

int run(platform::Platform& p, const std::string& tail) {
  shared::StartDecision start = shared::start_check(shared::Program::motions, tail);
  if (start.action != shared::StartAction::main_flow) {
    // Only the program directory matters on this path.
    shared::Options options = shared::read_options();
    return shared::hand_over_to_menu(p, shared::Program::motions, options.program_directory);
  }
  return 0;
}

}  // namespace motions
