// The natal screens a user sees, as golden 80 x 25 screens: the empty entry
// form with the Title row's help, the keyboard help box, a field message,
// the file check's question and the final prompt. Each script stops while
// the program waits for its next key, and the screen is compared then.
//
// MORAVEL_UPDATE_GOLDEN=1 writes the golden screens instead of comparing;
// read the diff before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "natal/natal_program.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

bool updating_goldens() {
  const char* flag = std::getenv("MORAVEL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

TEST(NatalScreens, MatchTheirGoldenScreens) {
  struct Case {
    const char* golden;
    const char* keys;
  } cases[] = {
      {"tests/golden/natal_form_empty.txt", ""},
      {"tests/golden/natal_form_keyboard_help.txt", "<F1>"},
      {"tests/golden/natal_form_message.txt", "<ENTER>"},
      {"tests/golden/natal_form_file_check.txt", "Mary<ENTER><C-END>JOHN<ENTER>"},
      {"tests/golden/natal_final_prompt.txt", "Mary<ESC>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    test_support::TempDir dir;
    test_support::write_file("MORAVEL.OPT", "/E:\r\n");
    test_support::write_file("JOHN.NAT", "John Doe\r\n");
    platform::HeadlessPlatform p(c.keys);
    EXPECT_THROW(natal::run(p, "\xF7MARY"), platform::KeysExhausted);
    std::string screen = p.screen().dump_utf8();
    if (updating_goldens()) {
      test_support::write_file(test_support::source_path(c.golden), screen);
      continue;
    }
    EXPECT_EQ(screen, test_support::read_file(test_support::source_path(c.golden)))
        << "run with MORAVEL_UPDATE_GOLDEN=1 to regenerate, then read the diff";
  }
}

}  // namespace
