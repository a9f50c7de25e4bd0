// The holidays file HOLIDAYS.DAT: its daylight records as motions reads
// them, and the day texts the builder takes from it.
#include "builder/inputs.h"
#include "fuzz/fuzz_support.h"
#include "shared/date_text.h"
#include "shared/holidays.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("HOLIDAYS.DAT", fuzz::as_text(data, size));
  if (auto dates = shared::read_daylight_dates("HOLIDAYS", "920101")) {
    for (const char* date : {"000000", "920101", "920405", "921101", "991299"})
      shared::is_daylight(date, dates->records);
  }
  try {
    builder::HolidayCursor cursor("HOLIDAYS");
    // Every day of one year, in step as the builder asks.
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= shared::days_in_month(1992, month); ++day)
        cursor.text_for({1992, month, day});
  } catch (const builder::BuildFailure&) {
  }
  return 0;
}
