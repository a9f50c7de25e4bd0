// A whole builder run for a sample subject over a planner transit file of
// any content: the considerations, the day and month pages, the forecast
// report and the archive step all take what the file holds.
#include "builder/builder_program.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::place_samples_once({{"MARY.NAT", "tests/data/samples/MARY.NAT"},
                            {"HOLIDAYS.DAT", "data/HOLIDAYS.DAT"},
                            {"COPRETCA.FRM", "data/forms/COPRETCA.FRM"},
                            {"COPRETCR.FRM", "data/forms/COPRETCR.FRM"},
                            {"FLYER.FRM", "data/forms/FLYER.FRM"},
                            {"ORDER.FRM", "data/forms/ORDER.FRM"}});
  static bool databases = false;
  if (!databases) {
    for (const char* file : {"BRAVIK.DBP", "BRAVIK.DBS"})
      fuzz::write_file(file, fuzz::binary_file(std::string("data/") + file));
    databases = true;
  }
  fuzz::write_file("PLANNERS", "MARY\r\n");
  fuzz::write_file("MORAVEL.OPT", "/E:\r\n/Z:ZIP\r\n");
  fuzz::write_file("MARY.PLN", fuzz::as_text(data, size));
  platform::HeadlessPlatform p;
  try {
    builder::run(p, std::string(1, '\xf7'));
  } catch (const platform::KeysExhausted&) {
  } catch (const platform::ProgramExit&) {
  }
  return 0;
}
