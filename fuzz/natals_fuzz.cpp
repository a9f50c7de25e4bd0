// The hand-over file NATALS as the natal chart computation reads it.
#include "fuzz/fuzz_support.h"
#include "natal/subject_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("NATALS", fuzz::as_text(data, size));
  natal::compute_chart("MARY", [] {});
  return 0;
}
