#include "builder/builder_program.h"
#include "shared/program_about.h"

static constexpr shared::ProgramAbout kAbout{
    .name = "builder",
    .purpose =
        "Build the Moravel planner file: lays out the printable pages of every\n"
        "planner of the planners list PLANNERS and moves them into the planner\n"
        "archive.",
    .usage = "builder \"$(printf '\\367')\"",
    .details =
        "It reads the subject records NAME.NAT, the planner transit files NAME.PLN\n"
        "(deleted after use), the implications database, the holidays file and\n"
        "the form files. A doubled start marker ends it at once.\n"};

int main(int argc, char** argv) {
  return shared::run_program(argc, argv, kAbout, builder::run);
}
