// The options file MORAVEL.OPT.
#include "fuzz/fuzz_support.h"
#include "shared/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("MORAVEL.OPT", fuzz::as_text(data, size));
  shared::read_options();
  return 0;
}
