// The planner transit file NAME.PLN as the builder reads it, record by
// record.
#include "builder/inputs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("FUZZ.PLN", fuzz::as_text(data, size));
  try {
    builder::MotionsDayFile file("FUZZ");
    while (auto record = file.next()) record->key();
  } catch (const builder::BuildFailure&) {
  }
  return 0;
}
