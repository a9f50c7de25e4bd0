// The planners list PLANNERS, as the shared reader and motions take it.
#include "fuzz/fuzz_support.h"
#include "motions/place_list.h"
#include "shared/planners.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("PLANNERS", fuzz::as_text(data, size));
  shared::read_planners();
  try {
    motions::planner_names();
  } catch (const motions::RunFailure&) {
  }
  return 0;
}
