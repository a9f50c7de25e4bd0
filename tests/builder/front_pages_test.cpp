// The five front pages of a planner file: the cover, the COPRETCA.FRM page,
// the two-year calendar and the two month pages left blank.
//
// MORAVEL_UPDATE_GOLDEN=1 writes the golden file instead of comparing; read
// the diff before committing it.
#include "builder/front_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "builder/page_file.h"
#include "tests/builder/page_text.h"
#include "tests/test_support.h"

namespace {

using page_text::readable;
using test_support::read_file;
using test_support::source_path;
using test_support::TempDir;
using test_support::write_file;

constexpr const char* kGolden = "tests/golden/builder/front_pages_621231_9107.txt";

using page_text::split_lines;
using page_text::updating_goldens;

// A made-up subject born 31 December 1962.
builder::Subject subject() {
  builder::Subject s;
  s.name = "ADA";
  s.title = "Ada Example";
  s.birth = {1962, 12, 31};
  s.birth_day_number = shared::day_number(s.birth);
  return s;
}

// The shipped COPRETCA.FRM in the current directory.
void copy_form() {
  write_file("COPRETCA.FRM", read_file(source_path("data/forms/COPRETCA.FRM")));
}

// The first five lines where two readable pages differ, numbered as lines
// of the planner file.
std::string difference(const std::string& actual, const std::string& expected) {
  const auto got = split_lines(actual), want = split_lines(expected);
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; shown < 5 && i < std::max(got.size(), want.size()); ++i) {
    const std::string g = i < got.size() ? got[i] : "(none)";
    const std::string w = i < want.size() ? want[i] : "(none)";
    if (g == w) continue;
    out += "line " + std::to_string(i + 1) + "\n  got:  [" + g + "]\n  want: [" + w + "]\n";
    ++shown;
  }
  return out;
}

TEST(FrontPages, CoverFormAndCalendarPagesMatchTheGoldenFile) {
  TempDir dir;
  copy_form();
  const auto lines = builder::front_pages(subject(), 1991, 7, 1991);
  ASSERT_EQ(lines.size(), 370u);
  for (std::size_t n = 1; n <= 370; ++n) EXPECT_EQ(lines[n - 1].size(), 50u) << n;
  for (std::size_t n = 223; n <= 370; ++n) EXPECT_EQ(lines[n - 1], std::string(50, ' ')) << n;

  // Written through the line writer they are 370 records of 52 bytes.
  builder::PageFile file;
  ASSERT_TRUE(file.create("ADA.B07"));
  file.append(lines);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(read_file("ADA.B07").size(), 370u * 52);

  const std::string pages =
      readable(std::vector<std::string>(lines.begin(), lines.begin() + 3 * 74));
  if (updating_goldens()) {
    write_file(source_path(kGolden), pages);
    return;
  }
  const std::string golden = read_file(source_path(kGolden));
  EXPECT_TRUE(pages == golden) << difference(pages, golden)
                               << "run with MORAVEL_UPDATE_GOLDEN=1 to regenerate, then read the "
                                  "diff";
}

TEST(FrontPages, CentresTheTitleLinesOfTheCover) {
  TempDir dir;
  copy_form();
  const auto lines = builder::front_pages(subject(), 1991, 7, 1991);
  const std::string blank(50, ' ');
  EXPECT_EQ(lines[0], blank);
  // 28 characters: 11 blanks on either side.
  EXPECT_EQ(readable(lines[1]),
            std::string(11, ' ') + "<247> Moravel<251>  Personal Planner" + std::string(11, ' '));
  // 21 characters: (50 - 21) / 2 = 14.5 goes to the even 14.
  EXPECT_EQ(lines[3], std::string(14, ' ') + "UNIQUELY PREPARED FOR" + std::string(15, ' '));
  // "Ada Example" (11): 19.5 goes to 20.
  EXPECT_EQ(lines[5], std::string(20, ' ') + "Ada Example" + std::string(19, ' '));
  for (std::size_t n = 7; n <= 12; ++n) EXPECT_EQ(lines[n - 1], blank) << n;
}

TEST(FrontPages, PageThreeEndsWithTheSecondCalendar) {
  struct Case {
    int calendar_year;
    std::size_t blank_lines;  // above the calendar
    const char* title;        // its first line
  };
  const Case cases[] = {
      {1991, 7, "         1  9  9  1               1  9  9  2"},
      // 1972 takes 68 calendar lines, so one blank line fewer keeps the
      // page at 74 lines; so does 1971, whose right column is 1972.
      {1972, 6, "         1  9  7  2               1  9  7  3"},
      {1971, 6, "         1  9  7  1               1  9  7  2"},
  };
  TempDir dir;
  copy_form();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calendar_year);
    const auto lines = builder::front_pages(subject(), 1991, 7, c.calendar_year);
    ASSERT_EQ(lines.size(), 370u);
    for (std::size_t n = 149; n < 149 + c.blank_lines; ++n)
      EXPECT_EQ(lines[n - 1], std::string(50, ' ')) << n;
    EXPECT_EQ(lines[149 + c.blank_lines - 1].substr(0, 44), c.title);
  }
}

TEST(FrontPages, AMissingCopretcaFormEndsTheBuild) {
  TempDir dir;
  try {
    builder::front_pages(subject(), 1991, 7, 1991);
    ADD_FAILURE() << "front pages written without COPRETCA.FRM";
  } catch (const builder::BuildFailure& failure) {
    EXPECT_EQ(failure.action, "read the COPRETCA.FRM file");
  }
}

}  // namespace
