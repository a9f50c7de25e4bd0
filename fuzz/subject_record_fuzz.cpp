// The subject record NAME.NAT as each of its readers takes it: the natal
// program's loader and its chart report, the place list and the planner
// transits of motions, the builder's inputs, and the menu's list of
// subjects.
#include "builder/inputs.h"
#include "fuzz/fuzz_support.h"
#include "menu/subjects.h"
#include "motions/place_list.h"
#include "motions/transits.h"
#include "natal/report.h"
#include "natal/subject_record.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  // The place files of the samples' place, so that a record naming it
  // takes the planner transits all the way.
  fuzz::place_samples_once({{"N40W75.LOC", "tests/golden/motions_e2e/N40W75.LOC"},
                            {"N40W75.VOC", "tests/golden/motions_e2e/N40W75.VOC"}});
  const std::string_view record = fuzz::as_text(data, size);
  fuzz::write_file("FUZZ.NAT", record);

  natal::Subject subject;
  natal::load_subject("FUZZ", subject, [](const std::string&) { return std::string("5"); });
  if (auto lines = platform::read_lines("FUZZ.NAT")) {
    if (auto chart = natal::read_birth_chart(*lines))
      natal::report_block(*chart, "FUZZ", {1991, 3, 1}, [] {});
  }
  try {
    builder::read_subject("FUZZ");
  } catch (const builder::BuildFailure&) {
  }
  try {
    std::vector<motions::Place> places;
    motions::add_planner_to_places(motions::read_planner_use("FUZZ"), places);
    motions::place_list_lines(places.front());
  } catch (const motions::RunFailure&) {
  }
  for (const auto& entry : menu::list_subjects()) menu::readiness_flag(entry);
  motions::LunarTexts texts;
  motions::TransitProgress progress;
  motions::build_planner_file("FUZZ", texts, progress);
  return 0;
}
