#include "builder/builder_program.h"

#include "shared/program_frame.h"

namespace builder {

int run(platform::Platform& p, const std::string& tail) {
  shared::StartDecision start = shared::start_check(shared::Program::builder, tail);
  switch (start.action) {
    case shared::StartAction::end_at_once:
      return 0;
    case shared::StartAction::main_flow:
      return 0;
    default:
      break;
  }
  // Started by hand: hand the same command tail on to the menu program,
  // looked for in the current directory (no options are read on this path).
  shared::show_wait_line(p);
  if (shared::start_menu_program(p, "", start.rest)) return 0;
  auto& s = p.screen();
  s.print_line();
  s.print_line("I could not start program MORAVEL, so there is nothing more to do.");
  return 1;
}

}  // namespace builder
