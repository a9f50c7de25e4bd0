// The place list MOTIONS as the place ephemerides read it back.
#include "fuzz/fuzz_support.h"
#include "motions/place_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("MOTIONS", fuzz::as_text(data, size));
  try {
    motions::PlaceListReader reader;
    reader.open();
    motions::PlaceRecord record;
    while (reader.next(record)) {
    }
  } catch (const motions::RunFailure&) {
  }
  return 0;
}
