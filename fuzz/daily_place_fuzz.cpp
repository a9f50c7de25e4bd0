// The daily place file N40W75.LOC: its reader, and the planner transits of
// a sample subject computed from whatever it holds.
#include "fuzz/fuzz_support.h"
#include "motions/daily_place_file.h"
#include "motions/transits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::place_samples_once({{"MARY.NAT", "tests/data/samples/MARY.NAT"},
                            {"N40W75.VOC", "tests/golden/motions_e2e/N40W75.VOC"}});
  fuzz::write_file("N40W75.LOC", fuzz::as_text(data, size));
  motions::DailyPlaceFileReader reader;
  if (reader.open("N40W75.LOC")) {
    motions::PlaceFileHeader header;
    motions::DayRecord record;
    if (reader.read_header(header) == motions::DailyPlaceFileReader::Status::ok) {
      while (reader.read_record(record) == motions::DailyPlaceFileReader::Status::ok) {
      }
    }
  }
  reader.close();
  motions::LunarTexts texts;
  motions::TransitProgress progress;
  motions::build_planner_file("MARY", texts, progress);
  return 0;
}
