// The implications database NAME.DBP and NAME.DBS: opened, every record
// read, and the texts of a few keys looked up. The input holds the two
// files one after the other, split by the part separator.
#include "builder/database.h"
#include "builder/inputs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_directory();
  auto parts = fuzz::split_parts(fuzz::as_text(data, size), 2);
  fuzz::write_file("FUZZ.DBP", parts[0]);
  fuzz::write_file("FUZZ.DBS", parts[1]);
  builder::ImplicationsDb db;
  try {
    db.open("FUZZ");
  } catch (const builder::BuildFailure&) {
    return 0;
  }
  const int records = static_cast<int>(parts[0].size() / 128);
  for (int n = 0; n <= records + 1; ++n) {
    try {
      db.record(n);
    } catch (const builder::BuildFailure&) {
    }
  }
  for (std::string_view key : {"rcr", "lxl", "psa", "ntm", "1", "0", "999999999", "zz"}) {
    try {
      db.text(key, "read the motions day file");
    } catch (const builder::BuildFailure&) {
    }
  }
  return 0;
}
