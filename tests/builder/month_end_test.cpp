/*
 * Checks the pages that close a month: continued text, notes, the month grid and the
 * considerations page. Pages are 74 lines each and come back as one flat vector, so page n starts
 * at index 74 * (n - 1). The last test runs the longest path: take_event gathers transits into a
 * MonthState, month_text makes the text, draw_grid_bars finishes the marks, and the page functions
 * lay out what is compared with a stored copy.
 */
#include "builder/month_end.h"

#include <gtest/gtest.h>

#include "builder/codes.h"
#include "builder/day_pages.h"
#include "planner_fixture.h"

namespace builder {
namespace {

using planner_fixture::encoded;
using planner_fixture::readable;

// The lines are numbered so that a test can tell which one landed at which index.
RearLines lines(int n, std::size_t limit = 0) {
  RearLines rear{{}, limit, false};
  for (int i = 1; i <= n; ++i) rear.add(" x " + std::to_string(i));
  return rear;
}

// The first page has two heading lines and 72 of text, each later one a blank line and 73 of text.
// So 145 lines fill two pages (72 + 73) and 146 need a third.
TEST(RearPages, PagesLinesAndBlankPageStarts) {
  struct Case {
    int month_lines, day_lines, pages;
  } cases[] = {{0, 0, 0},   {1, 0, 1},   {0, 72, 1},  {72, 0, 1},
               {40, 33, 2}, {0, 100, 2}, {145, 0, 2}, {100, 46, 3}};
  for (const Case& c : cases) {
    const RearLines m = lines(c.month_lines), d = lines(c.day_lines);
    const std::size_t t = static_cast<std::size_t>(c.month_lines + c.day_lines);
    EXPECT_EQ(rear_page_count(t), c.pages) << t;
    std::vector<std::string> page = rear_pages(m, d);
    ASSERT_EQ(page.size(), 74u * static_cast<std::size_t>(c.pages)) << t;
    // No lines give no pages, so there is no page[0] to look at.
    if (t == 0) continue;
    EXPECT_EQ(page[0], "");
    EXPECT_EQ(page[1], "   (CONTINUED TEXT FROM PREVIOUS PAGES)           ");
    // Month rear lines first, then day rear lines; a blank line opens every
    // further page.
    EXPECT_EQ(page[2], fit(" x 1", 44) + std::string(6, ' '));
    if (t > 72) {
      EXPECT_EQ(page[74], "") << t;
    }
  }
  // Exactly 72 lines fill the page: its last line is the 72nd.
  EXPECT_EQ(rear_pages(lines(72), {}).back().substr(0, 5), " x 72");
  // 73 lines: the 73rd opens page 2 under a blank line, then 72 blanks.
  std::vector<std::string> two = rear_pages(lines(73), {});
  EXPECT_EQ(two[73].substr(0, 5), " x 72");
  EXPECT_EQ(two[74], "");
  EXPECT_EQ(two[75].substr(0, 5), " x 73");
  EXPECT_EQ(two[76], "");
}

// The four counts fit 69 less twice the first number less the second: 69 - 60 - 2 = 7. The result
// is not held at zero, as 69 - 62 - 8 = -1 shows, so a caller has to expect a negative count.
TEST(NotesPages, CountAndTitle) {
  EXPECT_EQ(notes_page_count(31, 0), 7);
  EXPECT_EQ(notes_page_count(28, 0), 13);
  EXPECT_EQ(notes_page_count(30, 2), 7);
  EXPECT_EQ(notes_page_count(31, 8), -1);
  std::vector<std::string> pages = notes_pages(2);
  ASSERT_EQ(pages.size(), 148u);
  EXPECT_EQ(pages[0], fit(std::string(18, ' ') + "NOTES AND MEMOS", 50));
  EXPECT_EQ(pages[74], pages[0]);
  EXPECT_EQ(pages[1], "");
}

// In column 37 days 3 and 9 are marked with nothing between them, and no bar is drawn. In column
// 36 days 10 to 14 are marked without a gap: 11 and 12 become bars, while 10, 13 and the exact
// mark on 14 stay.
TEST(MonthGrid, BarsOnlyBetweenMarkedDays) {
  MonthState month(1991, 6);
  month.list = {{"jcr", ""}, {"scr", ""}};
  month.grid[3][37] = '1';
  month.grid[9][37] = '1';
  for (int d = 10; d <= 14; ++d) month.grid[static_cast<std::size_t>(d)][36] = '2';
  month.grid[14][36] = static_cast<char>(code::kExact);
  draw_grid_bars(month);
  std::string one, two;
  for (int d = 0; d <= 32; ++d) {
    one += readable(std::string(1, month.grid[static_cast<std::size_t>(d)][37]));
    two += readable(std::string(1, month.grid[static_cast<std::size_t>(d)][36]));
  }
  EXPECT_EQ(one, "   1     1                       ");
  EXPECT_EQ(two, "          2||2<241>                  ");
}

// Day d stands at index 7 + 2 * d. Without a day 31 the bottom of the box moves up two lines, from
// index 72 to 70, and blanks keep the page at 74 lines.
TEST(MonthGrid, ThirtyDayMonthLeavesLines72And73Blank) {
  MonthState june(1991, 6);
  std::vector<std::string> page = month_grid_page(june, "MARY");
  ASSERT_EQ(page.size(), 74u);
  EXPECT_EQ(page[70], box_bottom());
  EXPECT_EQ(page[71], std::string(50, ' '));
  EXPECT_EQ(page[72], std::string(50, ' '));
  EXPECT_EQ(page[73], "    MARY.M06           " + ch(210) + std::string(kPageIdNotice));
  // June 1991 begins on a Saturday.
  EXPECT_EQ(page[9].substr(4, 5), ch(179) + "S  1");
  EXPECT_EQ(page[11].substr(4, 5), ch(179) + "S  2");
  EXPECT_EQ(page[13].substr(4, 5), ch(179) + "M  3");
  MonthState july(1991, 7);
  page = month_grid_page(july, "MARY");
  EXPECT_EQ(page[72], box_bottom());
}

// A month with several slow transits, through classification and the month
// text: the grid page and the considerations page.
TEST(MonthPages, GoldenMonthWithSlowTransits) {
  test_support::TempDir dir;
  std::map<std::string, std::string> texts = {
      {"jcr", "Growth in your standing: ask for what you want"},
      {"sxm", "Careful thinking pays; put agreements in writing"},
      {"uov", "Sudden changes in friendships (expect the unusual)"},
      {"nsw", "Energy is low and aims unclear; rest when you can"},
      {"ptj", "Deep changes in beliefs and plans take root."},
      {"jom", "Big ideas; check the details before you sign anything today"}};
  planner_fixture::write_database(texts);
  ImplicationsDb db;
  db.open("SID");
  PlannerOptions options = parse_options("");
  MonthState month(1991, 7);
  // Each call makes a new DayEvents, so what the events build up together is gathered in month.
  auto take = [&](int day, int start, int exact, int end, const std::string& key) {
    DayEvents d{{1991, 7, day}, {}, "   ", {}, std::nullopt};
    MotionsRecord r;
    r.start = start, r.exact = exact, r.end = end, r.text = key;
    take_event(r, d, month, options, db, "bad");
  };
  for (int d = 1; d <= 31; ++d) take(d, -1, d == 12 ? 700 : 0, 1441, "jcr");  // all month
  // One transit over six days: the first day starts at 400, the last ends at 900, and the other
  // starts and ends are -1 and 1441.
  for (int d = 3; d <= 8; ++d)
    take(d, d == 3 ? 400 : -1, d == 6 ? 300 : 0, d == 8 ? 900 : 1441, "sxm");
  take(15, 100, 0, 200, "uov");
  take(17, 100, 0, 200, "uov");
  for (int d = 25; d <= 31; ++d) take(d, -1, 0, 1441, "nsw");
  take(20, -1, 0, 1441, "ptj");
  take(21, -1, 900, 1441, "ptj");
  take(22, -1, 0, 1441, "ptj");
  // Taken after the events of late July although it falls on the 2nd, so the month must cope with
  // events out of day order.
  take(2, 10, 0, 20, "jom");
  for (auto [d, phase] : {std::pair{4, '0'}, {11, ')'}, {19, '@'}, {26, '('}}) {
    DayEvents e{{1991, 7, d}, {}, "   ", {}, std::nullopt};
    MotionsRecord r;
    r.exact = 600, r.text = std::string("L") + phase + "C";
    take_event(r, e, month, options, db, "bad");
  }
  const std::vector<std::string> text = month_text(month, options);
  // The bars replace marks that the events left in the grid, so this comes after the last event
  // and before the grid page is made.
  draw_grid_bars(month);
  std::vector<std::string> pages = month_grid_page(month, "MARY");
  std::vector<std::string> second = month_considerations_page(month, text, "Mary Sample");
  pages.insert(pages.end(), second.begin(), second.end());
  for (const std::string& line : pages) EXPECT_EQ(line.size(), 50u) << readable(line);
  planner_fixture::expect_golden(pages, "month_pages.txt");
}

}  // namespace
}  // namespace builder
