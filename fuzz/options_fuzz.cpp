// The options file MORAVEL.OPT, as the programs read it and as the menu
// reads it for its installation options (and would write it back).
#include "fuzz/fuzz_support.h"
#include "menu/options_file.h"
#include "shared/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("MORAVEL.OPT", fuzz::as_text(data, size));
  shared::read_options();
  menu::options_lines(menu::read_install_options().options);
  return 0;
}
