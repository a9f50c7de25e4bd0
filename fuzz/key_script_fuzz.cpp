// The scripted-key notation, read from standard input by every program
// when it is no terminal: parsed, named back, and typed into a line read.
#include "fuzz/fuzz_support.h"
#include "platform/headless.h"
#include "platform/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = fuzz::as_text(data, size);
  for (platform::Key k : platform::parse_key_script(script)) {
    if (k < 0 || k > 511) __builtin_trap();
    platform::key_name(k);
  }
  platform::HeadlessPlatform p(script);
  try {
    for (;;) p.keyboard().read_line(p.screen());
  } catch (const platform::KeysExhausted&) {
  }
  return 0;
}
