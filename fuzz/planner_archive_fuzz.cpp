// The planner archive PLANNERS.ZIP (or .LZH) as the print program reads it:
// its listing, and each planner file in it read out and parsed.
#include "fuzz/fuzz_support.h"
#include "planprint/planner_file.h"
#include "planprint/planner_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  const std::string_view input = fuzz::as_text(data, size);
  // The first byte picks the archiver kind, the rest is the archive.
  const bool lzh = !input.empty() && (input[0] & 1);
  shared::Options options;
  options.archiver = lzh ? "LZH" : "ZIP";
  options.archive_name = "PLANNERS";
  fuzz::write_file(lzh ? "PLANNERS.LZH" : "PLANNERS.ZIP", input.empty() ? input : input.substr(1));
  try {
    planprint::PlannerSource source(options, "MARY");
    for (const std::string& name : source.names()) {
      try {
        planprint::parse_planner_file(name, source.read(name));
      } catch (const planprint::PrintError&) {
      }
    }
  } catch (const planprint::PrintError&) {
  }
  return 0;
}
