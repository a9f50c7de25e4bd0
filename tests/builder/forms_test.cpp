// The form pages: a form file's 74 lines in the style of its page, and the
// four form files that ship with the system.
#include "builder/forms.h"

#include <gtest/gtest.h>

#include <string>

#include "builder/inputs.h"
#include "tests/builder/page_text.h"
#include "tests/test_support.h"

namespace {

using page_text::blanks;
using page_text::readable;
using test_support::read_file;
using test_support::source_path;
using test_support::TempDir;
using test_support::write_file;

TEST(FormPage, CopiesSeventyFourLinesInTheStyleOfItsPage) {
  const std::string sixty = "123456789012345678901234567890123456789012345678901234567890";
  struct Case {
    builder::FormStyle style;
    std::string long_line;  // from the form's 60-character line
    std::string empty;      // from an empty line and from lines past the file's end
    std::string control;    // from "a<TAB>b<BEL>c"
  };
  const Case cases[] = {
      {builder::FormStyle::plain, sixty.substr(0, 50), blanks(50), "a b c" + blanks(45)},
      // The flyer: the binding edge, a blank and the first 48 characters.
      {builder::FormStyle::flyer, "<186> " + sixty.substr(0, 48), "<186>" + blanks(49),
       "<186> a b c" + blanks(43)},
      // The order form: the binding edge on the right.
      {builder::FormStyle::order, " " + sixty.substr(0, 48) + "<186>", blanks(49) + "<186>",
       " a b c" + blanks(43) + "<186>"},
  };
  TempDir dir;
  // Three lines only: the other 71 lines of the page are blank.
  write_file("FLYER.FRM", sixty + "\r\n\r\na\tb\ac\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    const auto page = builder::form_page("FLYER.FRM", c.style);
    ASSERT_EQ(page.size(), 74u);
    EXPECT_EQ(readable(page[0]), c.long_line);
    EXPECT_EQ(readable(page[1]), c.empty);
    EXPECT_EQ(readable(page[2]), c.control);
    for (std::size_t n = 4; n <= 74; ++n) EXPECT_EQ(readable(page[n - 1]), c.empty) << n;
  }
}

TEST(FormPage, UsesOnlyTheFirstSeventyFourLines) {
  TempDir dir;
  std::string form;
  for (int n = 1; n <= 80; ++n) form += "line " + std::to_string(n) + "\r\n";
  write_file("ORDER.FRM", form);
  const auto page = builder::form_page("ORDER.FRM", builder::FormStyle::plain);
  ASSERT_EQ(page.size(), 74u);
  EXPECT_EQ(page[73], "line 74" + blanks(43));
}

TEST(FormPage, AMissingFormNamesItsFile) {
  TempDir dir;
  for (const char* name : {"COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM", "ORDER.FRM"}) {
    try {
      builder::form_page(name, builder::FormStyle::plain);
      ADD_FAILURE() << name << " read though missing";
    } catch (const builder::BuildFailure& failure) {
      EXPECT_EQ(failure.action, std::string("read the ") + name + " file");
    }
  }
}

// The shipped forms: 74 lines of plain ASCII, each ended by CR LF, at most
// 48 characters so that nothing is cut beside the binding edge.
TEST(ShippedForms, AreSeventyFourLinesOfAtMostFortyEightCharacters) {
  for (const char* name : {"COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM", "ORDER.FRM"}) {
    SCOPED_TRACE(name);
    const std::string bytes = read_file(source_path(std::string("data/forms/") + name));
    ASSERT_FALSE(bytes.empty());
    std::size_t lines = 0, at = 0;
    while (at < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << "line " << lines + 1 << " has no CR LF";
      const std::string line = bytes.substr(at, end - at);
      ++lines;
      EXPECT_LE(line.size(), 48u) << "line " << lines << ": " << line;
      for (char c : line)
        EXPECT_TRUE(c >= 32 && c < 127) << "line " << lines << " holds code "
                                        << static_cast<int>(static_cast<unsigned char>(c));
      at = end + 2;
    }
    EXPECT_EQ(lines, 74u);
  }
}

}  // namespace
