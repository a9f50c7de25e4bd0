#include "natal/natal_program.h"
#include "shared/program_about.h"

static constexpr shared::ProgramAbout kAbout{
    .name = "natal",
    .purpose =
        "Specify personal details: edits one subject on the entry form and stores\n"
        "its subject record NAME.NAT with the natal chart and the chart report.",
    .usage = "natal \"$(printf '\\367')NAME\"",
    .details =
        "NAME is the planner name of the subject, a DOS base name of up to 8\n"
        "characters. New places go into the city list CITIES.DAT.\n"};

int main(int argc, char** argv) {
  return shared::run_program(argc, argv, kAbout, natal::run);
}
