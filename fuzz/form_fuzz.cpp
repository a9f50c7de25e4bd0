// A form file as the builder copies it into its pages, in each of the
// three styles.
#include "builder/forms.h"
#include "builder/inputs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("FUZZ.FRM", fuzz::as_text(data, size));
  for (auto style :
       {builder::FormStyle::plain, builder::FormStyle::flyer, builder::FormStyle::order}) {
    auto page = builder::form_page("FUZZ.FRM", style);
    if (page.size() != 74) __builtin_trap();
    for (const auto& line : page)
      if (line.size() != 50) __builtin_trap();
  }
  return 0;
}
