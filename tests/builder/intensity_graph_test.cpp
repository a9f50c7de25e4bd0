// The intensity graph: its frame of weekday letters, axis, day digits and
// labels, the rows of the curve values and the thinning of flat stretches.
#include "builder/intensity_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/date_text.h"
#include "tests/builder/page_text.h"

namespace {

using page_text::bytes;
using page_text::readable;

constexpr char kCarnal = static_cast<char>(200);
constexpr char kEmotion = static_cast<char>(201);
constexpr char kMental = static_cast<char>(202);
constexpr char kAxis = static_cast<char>(196);

TEST(IntensityGraph, FramesTheMonthWithLettersAxisDigitsAndLabels) {
  struct Case {
    int year, month;
    std::size_t days;
    std::string letters;  // the start of line 1
    std::string axis;     // the first seven days of line 5
  };
  const Case cases[] = {
      // August 1992: 31 days from a Saturday, letters 7 to 37.
      {1992, 8, 31, "SSMTWTFSSMTWTFSSMTWTFSSMTWTFSSM", "<197><197><196><196><196><196><196>"},
      // February of a leap year has 29 columns.
      {1992, 2, 29, "SSMTWTFSSMTWTFSSMTWTFSSMTWTFS", "<197><197><196><196><196><196><196>"},
      {1991, 7, 31, "MTWTFSSMTWTFSSMTWTFSSMTWTFSSMTW", "<196><196><196><196><196><197><197>"},
      {1987, 2, 28, "SMTWTFSSMTWTFSSMTWTFSSMTWTFS", "<197><196><196><196><196><196><197>"},
  };
  const std::string labels[9] = {
      "B", "I   + strong", "O", "R  <200> CARNAL", "H  <201> EMOTION", "Y  <202> MENTAL",
      "T", "H   - adagio", "M"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const auto lines = builder::intensity_graph(0, c.year, c.month);
    for (std::size_t r = 0; r < 9; ++r) {
      ASSERT_EQ(lines[r].size(), c.days + bytes(labels[r]).size() + 1) << r;
      EXPECT_EQ(readable(lines[r].substr(c.days)), "<179>" + labels[r]) << r;
    }
    EXPECT_EQ(lines[0].substr(0, c.days), c.letters);
    std::string digits;
    for (std::size_t k = 1; k <= c.days; ++k) digits += static_cast<char>('0' + k % 10);
    EXPECT_EQ(lines[8].substr(0, c.days), digits);
    // The axis shows where no curve lies on it.
    const std::string axis = bytes(c.axis);
    for (std::size_t i = 0; i < 7; ++i) {
      const char at = lines[4][i];
      if (at != kCarnal && at != kEmotion && at != kMental) {
        EXPECT_EQ(at, axis[i]) << i;
      }
    }
    // Rows 1 and 9 carry no curve.
    for (std::size_t r : {0u, 8u})
      for (char mark : {kCarnal, kEmotion, kMental})
        EXPECT_EQ(lines[r].find(mark), std::string::npos);
  }
}

TEST(IntensityGraph, PutsEachCurveOnTheRowOfItsValue) {
  // Cells (row 1 to 9, day) and the glyph there; a later curve overwrites an
  // earlier one in the same cell.
  struct Cell {
    std::size_t row, day;
    char mark;
  };
  struct Case {
    const char* name;
    long birth;
    int year, month;
    std::vector<Cell> cells;
  };
  // Rows of days 1 to 4 before the thinning, in the order CARNAL,
  // EMOTION, MENTAL, are given with each case.
  const Case cases[] = {
      // Born on the 1st of the month drawn: t = 0, every curve at 0 on day
      // 1 (row 5, where the last curve's glyph shows over the axis).
      // Rows 5 4 4 3, 5 4 4 3, 5 4 4 4: on row 4 the first two curves keep
      // day 2, the third keeps day 3 of its three.
      {"t = 0",
       shared::day_number(1991, 7, 1),
       1991,
       7,
       {{5, 1, kMental}, {5, 2, kAxis}, {4, 2, kEmotion}, {4, 3, kMental}}},
      // Born 15 August 1991, July 1991 drawn: t = -45, remainders -22, -17
      // and -12. Rows 4 4 3 3, 3 4 4 5, 7 7 7 8.
      {"negative t",
       shared::day_number(1991, 8, 15),
       1991,
       7,
       {{4, 1, kCarnal},
        {3, 1, kEmotion},
        {4, 2, kEmotion},
        {7, 1, ' '},
        {7, 2, kMental},
        {5, 4, kEmotion}}},
      // Born 1 January 1900, July 1991 drawn: t = 33,418 days, more than a
      // 16-bit count holds (it would wrap to -32,118 and put the second
      // curve on row 6 on day 1). Remainders 22, 14 and 22: rows 6 5 4 4,
      // 5 6 6 7, 7 7 8 8.
      {"t over 32767",
       shared::day_number(1900, 1, 1),
       1991,
       7,
       {{6, 1, kCarnal},
        {5, 1, kEmotion},
        {5, 2, kCarnal},
        {6, 2, kEmotion},
        {7, 1, kMental},
        {7, 2, ' '}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = builder::intensity_graph(c.birth, c.year, c.month);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(lines[cell.row - 1][cell.day - 1], cell.mark)
          << "row " << cell.row << " day " << cell.day << ": " << readable(lines[cell.row - 1]);
  }
}

TEST(IntensityGraph, RowOfAValue) {
  struct Case {
    float value;
    int row;
  };
  const Case cases[] = {
      {1.0f, 2},   {0.96f, 2},  {0.94f, 3},  {0.56f, 3},  {0.54f, 4},
      {0.16f, 4},  {0.14f, 5},  {0.0f, 5},   {-0.14f, 5}, {-0.16f, 6},
      {-0.54f, 6}, {-0.56f, 7}, {-0.94f, 7}, {-0.96f, 8}, {-1.0f, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(builder::intensity_row(c.value), c.row) << c.value;
}

TEST(IntensityGraph, ThinsFlatStretchesToADottedLine) {
  struct Case {
    const char* marks;  // days 0 to D + 2
    const char* kept;
  };
  const Case cases[] = {
      {"0111000", "0010000"},  // three in a row keep the middle one
      {"0110000", "0100000"},  // two keep the first
      {"0111100", "0010100"},  // four keep the second and the fourth
      {"0111110", "0010100"},  // five: the middle of the first three, then one of two
      {"0101000", "0101000"},  // marks apart stay
  };
  for (const Case& c : cases) {
    std::vector<bool> marks;
    for (const char* m = c.marks; *m; ++m) marks.push_back(*m == '1');
    builder::thin_marks(marks);
    std::string kept;
    for (bool m : marks) kept += m ? '1' : '0';
    EXPECT_EQ(kept, c.kept) << c.marks;
  }
}

}  // namespace
