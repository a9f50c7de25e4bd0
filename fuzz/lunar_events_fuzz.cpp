// The lunar event file N40W75.VOC: the completeness test of motions and the
// planner transits of a sample subject that merge its events.
#include "fuzz/fuzz_support.h"
#include "motions/lunar_events.h"
#include "motions/transits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::place_samples_once({{"MARY.NAT", "tests/data/samples/MARY.NAT"},
                            {"N40W75.LOC", "tests/golden/motions_e2e/N40W75.LOC"}});
  fuzz::write_file("N40W75.VOC", fuzz::as_text(data, size));
  motions::lunar_event_file_complete("N40W75.VOC");
  motions::LunarTexts texts;
  motions::TransitProgress progress;
  motions::build_planner_file("MARY", texts, progress);
  return 0;
}
