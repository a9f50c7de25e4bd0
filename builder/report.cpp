#include "builder/build_context.h"

namespace builder {

// Placeholder until the forecast report is laid out.
void write_report(PlannerRun&) {}

}  // namespace builder
