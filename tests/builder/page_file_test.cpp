// The planner file's line writer: 50 characters and CR LF to a line, and a
// line rewritten in place by its number.
#include "builder/page_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

using test_support::read_file;
using test_support::TempDir;

TEST(PageFile, WritesEveryLineAsFiftyCharactersAndCrLf) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::string fifty(50, 'x');
  const Case cases[] = {
      {fifty, fifty},        // exactly 50: unchanged
      {fifty + "y", fifty},  // 51: the last character is cut
      {"short", "short" + std::string(45, ' ')},
      {"", std::string(50, ' ')},
      {"\xb3\xc4 codes", "\xb3\xc4 codes" + std::string(42, ' ')},  // 8-bit codes stay bytes
  };
  TempDir dir;
  builder::PageFile file;
  ASSERT_TRUE(file.create("SUBJ.B07"));
  std::string expected;
  for (const Case& c : cases) {
    file.append(c.text);
    expected += c.written + "\r\n";
  }
  EXPECT_EQ(file.line_count(), std::size(cases));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read_file("SUBJ.B07"), expected);
}

TEST(PageFile, RewritesALineInPlace) {
  TempDir dir;
  builder::PageFile file;
  ASSERT_TRUE(file.create("SUBJ.B07"));
  file.append_blank(3);
  file.append("after");
  file.rewrite(2, "month grid line that runs on past the fiftieth column");
  file.rewrite(3, "second");
  file.append("appended after the rewrite");
  EXPECT_TRUE(file.close());
  const std::string bytes = read_file("SUBJ.B07");
  ASSERT_EQ(bytes.size(), 5u * 52);
  EXPECT_EQ(bytes.substr(0, 52), std::string(50, ' ') + "\r\n");
  EXPECT_EQ(bytes.substr(52, 52), "month grid line that runs on past the fiftieth col\r\n");
  EXPECT_EQ(bytes.substr(104, 52), "second" + std::string(44, ' ') + "\r\n");
  EXPECT_EQ(bytes.substr(156, 5), "after");
  EXPECT_EQ(bytes.substr(208, 8), "appended");
}

TEST(PageFile, ALineNotYetWrittenCannotBeRewritten) {
  TempDir dir;
  builder::PageFile file;
  ASSERT_TRUE(file.create("SUBJ.B07"));
  file.append("one");
  file.rewrite(2, "two");
  EXPECT_FALSE(file.ok());
  EXPECT_FALSE(file.close());
  EXPECT_EQ(read_file("SUBJ.B07").size(), 52u);
}

}  // namespace
