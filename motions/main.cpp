#include "motions/motions_program.h"
#include "shared/program_about.h"

static constexpr shared::ProgramAbout kAbout{
    .name = "motions",
    .purpose =
        "Compute planet locations: for every planner of the planners list PLANNERS,\n"
        "the daily positions of its place, its lunar events and the personal\n"
        "transits, written to the planner transit file NAME.PLN.",
    .usage = "motions \"$(printf '\\367')\"",
    .details =
        "The place files CODE.LOC and CODE.VOC are kept and used again by later\n"
        "runs. ESC during the run asks whether to cancel.\n"};

int main(int argc, char** argv) {
  return shared::run_program(argc, argv, kAbout, motions::run);
}
