// The city list CITIES.DAT: loaded, browsed with a few keys (the browser
// draws names and coordinates from the file) and appended to.
#include "fuzz/fuzz_support.h"
#include "natal/city_list.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  fuzz::write_file("CITIES.DAT", fuzz::as_text(data, size));
  platform::HeadlessPlatform p("<DOWN><PGDN><END><UP><PGUP><HOME>P<F5>NEW<ENTER><ENTER>");
  natal::Look look;
  natal::CityList cities(p, look);
  try {
    int chosen = cities.browse_cities();
    if (chosen > 0) cities.city(chosen);
  } catch (const platform::KeysExhausted&) {
  }
  cities.add_new_places({"NEW PLACE", "40N00 75W00 5"}, {"OTHER PLACE", "41N00 76W00 5"});
  return 0;
}
