#include "builder/build_context.h"

namespace builder {

std::string PlannerRun::output_name(int month) const {
  std::string mm = std::to_string(month);
  if (mm.size() < 2) mm = "0" + mm;
  return subject.name + "." + subject.options.size_letter + mm;
}

}  // namespace builder

namespace builder {

// Placeholder until the planner pages are laid out: the records are read
// through, so that a damaged file is still reported.
void write_planner_files(PlannerRun& run) {
  while (run.motions.next()) run.services.serve_events();
}

}  // namespace builder
