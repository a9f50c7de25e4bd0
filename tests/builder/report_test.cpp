// The forecast report: clock texts, line filling, the page frame, the day
// lines, the month changes, MOON TRANSITS and the closing pages, on small
// motions day files of the planner MARY.
#include "builder/report.h"

#include <gtest/gtest.h>

#include "builder/calendar.h"
#include "builder/intensity_graph.h"
#include "report_fixture.h"
#include "shared/program_frame.h"

namespace {

using builder::ch;
using builder::fit;
using builder::glyph_of;
using builder::glyph_prefix;
using builder::right_aligned;
namespace code = builder::code;
using namespace report_fixture;

// Ten characters long: the mark, eight for the blank and the name, and the trademark sign. With a
// 38-character field and a blank at each end it fills the 50 characters of a page header.
const std::string kProduct = ch(code::kProductMark) + " Moravel" + ch(code::kTrademark);

// The content line of a listed event or transit: a blank, the lead-in and
// the database text with its period.
std::string event_line(const std::string& lead_in, const std::string& key) {
  // Holds only for texts that fit on one line, since boxed() pads or cuts to 48. The final period
  // is the one the report adds, as the default database text ends in a letter. A lead-in with its
  // own blank therefore starts after two.
  return boxed(" " + lead_in + glyph_prefix(key) + plain_text_of(key) + ".");
}

// Checks that `expected` are consecutive lines of the report from line `at`.
void expect_lines(const std::vector<std::string>& lines, std::size_t at,
                  const std::vector<std::string>& expected) {
  // Line numbers count from 1 and find_line answers 0 for a missing text; with 0 the unsigned at -
  // 1 below would wrap around.
  ASSERT_GT(at, 0u) << "first line not found";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_LT(at - 1 + i, lines.size());
    // Both sides are made readable so that a failure prints box and glyph codes as numbers.
    EXPECT_EQ(readable(lines[at - 1 + i]), readable(expected[i])) << "line " << at + i;
  }
}

// The hour is not padded, so the text's width varies, but exactly one blank always leads it. 545
// is 9 * 60 + 5, hence 9:05 AM; 720 is the first PM minute, and 1440, the end of the day, reads as
// midnight again.
TEST(ReportClock, HourWithItsLeadingBlankAndMidnightAsTwelve) {
  struct {
    int minutes;
    const char* text;
  } cases[] = {
      {15, " 12:15 AM"},  {0, " 12:00 AM"},  {545, " 9:05 AM"},   {720, " 12:00 PM"},
      {750, " 12:30 PM"}, {780, " 1:00 PM"}, {1439, " 11:59 PM"}, {1440, " 12:00 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(builder::clock_text(c.minutes), c.text) << c.minutes;
}

// The first line gains a blank in front and continuation lines do not, so the blank counts towards
// the 48: 1 + 43 + 1 + 3 is exactly 48 and stays whole, while one more x makes 49 and moves "ab."
// down.
TEST(ReportFill, LinesOfAtMost48WithTheLeadInWhole) {
  const std::string lead = " 9:05 AM  ";
  struct {
    const char* name;
    std::string text;
    // How many characters at the start of the text are the lead-in: 10 for " 9:05 AM  ". Its
    // double blanks survive, and of a lead-in that is too long only 47 characters remain after the
    // added blank.
    std::size_t lead_in;
    std::vector<std::string> lines;
  } cases[] = {
      {"a text ending in a letter gets a period", lead + "Calm day", 10, {"  9:05 AM  Calm day."}},
      {"one ending in a period or a parenthesis does not", lead + "q.v.", 10, {"  9:05 AM  q.v."}},
      {"", "ab (see)", 0, {" ab (see)"}},
      {"word starts are decoded", lead + encoded("Go slow now"), 10, {"  9:05 AM  Go slow now."}},
      {"a word that would pass 48 begins the next line",
       lead + encoded("Plans made today hold firm when they rest on careful thought"),
       10,
       {"  9:05 AM  Plans made today hold firm when they", "rest on careful thought."}},
      {"a line of exactly 48 stays whole",
       std::string(43, 'x') + " ab.",
       0,
       {" " + std::string(43, 'x') + " ab."}},
      {"one of 49 does not", std::string(44, 'x') + " ab.", 0, {" " + std::string(44, 'x'), "ab."}},
      {"a lead-in longer than 48 is cut",
       std::string(59, 'y') + ".",
       60,
       {" " + std::string(47, 'y')}},
  };
  for (const auto& c : cases) EXPECT_EQ(builder::fill_lines(c.text, c.lead_in), c.lines) << c.name;
}

// Two days at the end of July, the report beginning mid-month.
const std::vector<std::string> kTwoDays = {":910730", "-1, 615, 700,mcr", ":910731",
                                           " 500, 580, 700,mcv"};

TEST(Report, FramesEveryPageAndEndsWithTheBackPages) {
  ReportFixture f;
  f.write_motions(kTwoDays);
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  ASSERT_EQ(lines.size(), 80u * 74);
  EXPECT_EQ(f.services.confirmed, std::vector<std::string>{"MARY.B00"});
  EXPECT_EQ(f.services.finished_files, std::vector<std::string>{"MARY.B00"});
  // One dot for each day read; no month date comes before them because the report does not begin
  // on a first.
  EXPECT_EQ(f.services.shown, "..");
  EXPECT_EQ(f.services.event_points, 4);

  auto cover = page(lines, 1);
  EXPECT_EQ(cover[0], shared::centred(kProduct + "  Forecast Report", 50));
  EXPECT_EQ(cover[2], shared::centred("UNIQUELY PREPARED FOR", 50));
  EXPECT_EQ(cover[4], shared::centred("Mary Sample", 50));
  EXPECT_EQ(page(lines, 2)[0], fit("COPRETCR.FRM line 1", 50));

  // Odd pages: title left, product right, file name and number in the
  // footer; even pages the other way round.
  struct {
    std::size_t page;
    std::string header, footer;
  } frames[] = {
      {3, " " + fit("Mary Sample", 38) + kProduct + " ",
       " " + fit("MARY.B00", 38) + right_aligned(" 3", 10) + " "},
      {4, " " + kProduct + right_aligned("Mary Sample", 38) + " ",
       fit(" 4", 11) + right_aligned("MARY.B00", 38) + " "},
      {73, " " + fit("Mary Sample", 38) + kProduct + " ",
       " " + fit("MARY.B00", 38) + right_aligned(" 73", 10) + " "},
      {74, " " + kProduct + right_aligned("Mary Sample", 38) + " ",
       " 76" + right_aligned("MARY.B00", 46) + " "},
  };
  const std::string top = ch(code::kTopLeft) + ch(code::kHorizontal, 48) + ch(code::kTopRight);
  const std::string bottom =
      ch(code::kBottomLeft) + ch(code::kHorizontal, 48) + ch(code::kBottomRight);
  // Header, top border, bottom border and footer take four of the 74 lines, leaving indices 2 to
  // 71, 70 lines, for content. The tests of page breaks below count with that 70.
  for (const auto& fr : frames) {
    auto p = page(lines, fr.page);
    EXPECT_EQ(readable(p[0]), readable(fr.header)) << "page " << fr.page;
    EXPECT_EQ(p[1], top) << "page " << fr.page;
    EXPECT_EQ(p[72], bottom) << "page " << fr.page;
    EXPECT_EQ(readable(p[73]), readable(fr.footer)) << "page " << fr.page;
  }
  EXPECT_EQ(page(lines, 75)[0], fit("natal page line 49", 50));
  EXPECT_EQ(page(lines, 78)[73], std::string(50, ' '));
  // The flyer has its double rule on the left and the order form on the right; the other 49
  // characters hold the form's line after one blank.
  EXPECT_EQ(readable(page(lines, 79)[0]),
            readable(ch(code::kDoubleVertical) + fit(" FLYER.FRM line 1", 49)));
  EXPECT_EQ(readable(page(lines, 80)[73]),
            readable(fit(" ORDER.FRM line 74", 49) + ch(code::kDoubleVertical)));
}

// Index 2 is the first line inside the box. The day header is aligned to 47, not 48, which leaves
// a blank before the right border.
TEST(Report, AReportNotStartingOnAFirstOpensPageThreeWithItsFirstLine) {
  ReportFixture f;
  f.write_motions(kTwoDays);
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  auto p3 = page(lines, 3);
  EXPECT_EQ(readable(p3[0]), readable(" " + fit("Mary Sample", 38) + kProduct + " "));
  // No month title and no graph: the first day's header comes first.
  EXPECT_EQ(p3[2], boxed(right_aligned("TUESDAY   July 30        ", 47)));
}

TEST(Report, AReportStartingOnAFirstOpensWithTheMonthTitleAndGraph) {
  ReportFixture f;
  f.write_motions({":910801", ":910802"});
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  // A month that begins on its first day adds its date and a blank to the progress text before the
  // dots.
  EXPECT_EQ(f.services.shown, "910801 ..");
  auto p3 = page(lines, 3);
  EXPECT_EQ(p3[2], boxed("    August  1991"));
  // The expected graph comes from the same function the builder offers, with the birth day from
  // the subject file, so this checks where the graph stands and how it is framed, not its figures.
  auto graph = builder::intensity_graph(builder::read_subject("MARY").birth_day_number, 1991, 8);
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(p3[3 + i], boxed("   " + ch(code::kVertical) + graph[i])) << "graph line " << i + 1;
  // A title, nine graph lines and this blank one come before the first day header, which is
  // therefore the twelfth content line.
  EXPECT_EQ(p3[12], boxed(""));
  EXPECT_EQ(p3[13], boxed(right_aligned("THURSDAY  August 1       ", 47)));
}

TEST(Report, TheCoverKeepsOnePageWhateverTheCalendarLength) {
  // 1972 is a leap year that begins on a Saturday: 65 week lines.
  for (const char* first_day : {":910730", ":720105"}) {
    ReportFixture f;
    f.write_motions({first_day});
    auto lines = f.run();
    expect_whole_pages(f.bytes);
    // Skips the colon of the day header: ":720105" gives 72 and so 1972.
    int year = 1900 + std::stoi(std::string(first_day).substr(1, 2));
    auto calendar = builder::second_calendar(year);
    auto cover = page(lines, 1);
    // The calendar is set against the foot of the cover, so a longer one starts higher up: 60
    // lines would begin at index 14. The line above it has to stay blank, and the form on page 2
    // shows that nothing spilled over.
    std::size_t at = 74 - calendar.size();
    EXPECT_EQ(cover[at - 1], std::string(50, ' ')) << year;
    for (std::size_t i = 0; i < calendar.size(); ++i)
      EXPECT_EQ(cover[at + i], fit(calendar[i], 50)) << year << " calendar line " << i + 1;
    EXPECT_EQ(page(lines, 2)[0], fit("COPRETCR.FRM line 1", 50)) << year;
  }
}

// The second number of a record is the exact minute and decides the order: mcv at 580 (9:40 AM)
// comes before mcr at 615, although the file has them the other way round. The two at 900 keep
// their file order. wcr has 0 there and gets no line, so the box closes right after the fourth
// event.
TEST(Report, DayEventsInTimeOrderAndEqualMinutesInFileOrder) {
  ReportFixture f;
  f.write_motions({":910729", "-1, 615, 700,mcr", " 500, 580, 700,mcv", "1, 900, 1000,vcr",
                   "1, 900, 1000,rcv", "1, 0, 1441,wcr"});
  auto lines = f.run();
  expect_lines(lines, find_line(lines, "July 29") + 1,
               {event_line(" 9:40 AM  ", "mcv"), event_line(" 10:15 AM  ", "mcr"),
                event_line(" 3:00 PM  ", "vcr"), event_line(" 3:00 PM  ", "rcv"),
                ch(code::kBottomLeft) + ch(code::kHorizontal, 48) + ch(code::kBottomRight)});
}

// A day's events are sorted, so they can be written only when the day is complete. The last day
// has no following header to show that, and the end of the file must do it instead.
TEST(Report, TheLastDayIsFinishedBeforeTheEnd) {
  ReportFixture f;
  f.write_motions({":910730", "1, 60, 100,rcr", ":910731", "1, 60, 100,rxr", "1, 70, 100,rsr",
                   "1, 80, 100,rtr"});
  auto lines = f.run();
  expect_lines(lines, find_line(lines, "July 31") + 1,
               {event_line(" 1:00 AM  ", "rxr"), event_line(" 1:10 AM  ", "rsr"),
                event_line(" 1:20 AM  ", "rtr")});
}

// A Moon transit's text is printed once, in the closing list, and the day line only refers to it.
// The list holds every key in a fixed order, with dates or without: five aspects of twelve points
// put lor at 4 * 12 + 1 = 49.
TEST(Report, MoonTransitsSayQvAndTheirDatesStandInMoonTransits) {
  ReportFixture f;
  f.write_motions({":910729", "1, 15, 100,lcr", ":910731", "1, 600, 700,lor", ":910801", ":910802",
                   "1, 720, 800,lcr"});
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  expect_lines(lines, find_line(lines, "July 29") + 1,
               {boxed("  12:15 AM  " + glyph_prefix("lcr") + "q.v.")});
  std::size_t moon = find_line(lines, "MOON TRANSITS");
  ASSERT_GT(moon, 0u);
  EXPECT_EQ(moon % 74, 4u) << "MOON TRANSITS opens a page";
  EXPECT_EQ(((moon - 1) / 74 + 1) % 2, 1u) << "on an odd page";
  // Entry 1 is lcr, entry 49 lor; an entry without dates ends in ". ".
  expect_lines(lines, moon + 1,
               {boxed(""), boxed(""),
                boxed(" " + glyph_prefix("lcr") + plain_text_of("lcr") + ".  7/29 8/2"), boxed(""),
                boxed(" " + glyph_prefix("lcl") + plain_text_of("lcl") + ". ")});
  // Searching from the title on leaves out the day lines.
  EXPECT_GT(find_line(lines, glyph_prefix("lor") + plain_text_of("lor") + ".  7/31", moon), 0u);
}

// An exact minute of 0 means that the transit is in force but not exact that day. sor is such on
// the 30th and exact on the 31st, so it gets its dated line and drops out of the pending ones; jcr
// and uxv are never exact in July and share one line.
TEST(Report, SlowTransitsOnTheirExactDayAndThoseNeverExactInTheExactMarkLine) {
  ReportFixture f;
  f.write_motions({":910730", "-1, 0, 1441,jcr", "-1, 0, 1441,sor", ":910731", "-1, 0, 1441,jcr",
                   "-1, 300, 1441,sor", "-1, 0, 1441,uxv", ":910801", "-1, 0, 1441,jcr"});
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  const std::string exact_mark = "  " + ch(code::kExact) + "  ";
  // July: sor written at once on the 31st, then the pending jcr and uxv,
  // then the days.
  expect_lines(
      lines, 149 + 2,
      {event_line("  31 ", "sor"), boxed(exact_mark + glyph_prefix("jcr") + glyph_prefix("uxv")),
       boxed(right_aligned("TUESDAY   July 30        ", 47))});
  // August: jcr is pending again in the new month.
  std::size_t august = find_line(lines, "    August  1991");
  ASSERT_GT(august, 0u);
  // Searching from the August title passes over July's line. jcr stands alone here, since sor and
  // uxv have no August records.
  EXPECT_GT(find_line(lines, boxed(exact_mark + glyph_prefix("jcr")), august), august);
}

// The first and third numbers are the start and end minutes of a void, decimal despite their
// leading zeros: 0320 is 5:20 AM and 0852 is 2:12 PM. A negative start means that it began earlier
// and 1441 that it goes on past midnight; both together give the exact mark in place of times. The
// sign entered is shown only when the end falls within the day. Phases carry their minute in the
// second number. The text after the key does not appear in these lines.
TEST(Report, VoidsAndPhasesWithTheirTimes) {
  const std::string enters = "   " + ch(code::kMoon) + ch(code::kEnters);
  const std::string mark = "  " + ch(code::kVoid) + " ";
  struct {
    const char* record;
    std::string line;
  } cases[] = {
      {"-1,0,1441,LVWWhole day", mark + glyph_prefix("LVW") + ch(code::kExact)},
      {"-001,0,0151,LVWEnds",
       mark + glyph_prefix("LVW") + ch(code::kBefore) + " - 2:31 AM" + enters + glyph_of('S')},
      {"0320,0,1441,LVSGoes on", mark + glyph_prefix("LVS") + "5:20 AM - " + ch(code::kAfter)},
      {"0320,0,0852,LVSWithin",
       mark + glyph_prefix("LVS") + "5:20 AM - 2:12 PM" + enters + glyph_of('C')},
      {"0000,0,0040,LVPAt midnight",
       mark + glyph_prefix("LVP") + "12:00 AM - 12:40 AM" + enters + glyph_of('A')},
      {"0,1092,0,L0CNew", "  " + ch(code::kNewMoon) + " " + glyph_of('C') + "  6:12 PM"},
      {"0,15,0,L@MFull", "  " + ch(code::kFullMoon) + " " + glyph_of('M') + "  12:15 AM"},
  };
  // All on one day: two voids or more on a day are all listed.
  std::vector<std::string> records = {":910729"};
  for (const auto& c : cases) records.push_back(c.record);
  ReportFixture f;
  f.write_motions(records);
  auto lines = f.run();
  std::size_t at = find_line(lines, "July 29") + 1;
  for (const auto& c : cases)
    EXPECT_EQ(readable(lines[at++ - 1]), readable(boxed(c.line))) << c.record;
}

// Covers what may stand with a day header, in order: the Mercury mark inside the header line, then
// the birthday line, then the holidays. A name is cut at 47 characters, and a slash splits it into
// two lines unless it comes first.
TEST(Report, DayHeadersCarryTheMercuryMarkBirthdayAndHolidays) {
  ReportFixture f;
  f.write_holidays({"910730,A holiday name much longer than forty-seven characters in all",
                    "910801,Lammas/Swiss National Day", "910802,/Slash first"});
  f.write_motions(
      {":910729", "0,-001,0,MRV", ":910730", ":910731", "0,-001,0,MDL", ":910801", ":910802"});
  auto lines = f.run();
  auto header = [](std::string day, std::string mercury) {
    // The day text is 25 characters, so 22 blanks precede it and positions 11 to 13 are free. The
    // mark must be three characters long, or the rest of the line would shift.
    std::string line = right_aligned(day, 47);
    return boxed(line.replace(11, 3, mercury));
  };
  const std::string retrograde = ch(code::kMercury) + ch(code::kRetrograde) + glyph_of('V');
  const std::string direct = ch(code::kMercury) + ch(code::kDirect) + glyph_of('L');
  expect_lines(
      lines, find_line(lines, "July 29"),
      {header("MONDAY    July 29        ", retrograde), header("TUESDAY   July 30        ", "   "),
       boxed(std::string(32, ' ') + "Happy Birthday!"),
       boxed(std::string("A holiday name much longer than forty-seven characters in all")
                 .substr(0, 47)),
       header("WEDNESDAY July 31        ", direct)});
  // The blank after the 1 keeps later dates such as August 10 from matching.
  expect_lines(
      lines, find_line(lines, "August 1 "),
      {header("THURSDAY  August 1       ", "   "), boxed(right_aligned("Lammas", 47)),
       boxed(right_aligned("Swiss National Day", 47)), header("FRIDAY    August 2       ", "   "),
       boxed(right_aligned("/Slash first", 47))});
}

// The limit follows from the 70 content lines of a page. 55 events and their header are 56 lines;
// two blank lines, the title, nine graph lines, a blank and the first day header bring them to
// exactly 70. One more event no longer fits.
TEST(Report, AMonthChangeLateOnThePageStartsTheMonthOnANewPage) {
  struct {
    int events;  // one line each after the day header of 31 July
    bool new_page;
  } cases[] = {{55, false}, {56, true}, {59, true}};
  for (const auto& c : cases) {
    std::vector<std::string> records = {":910731"};
    for (int i = 0; i < c.events; ++i) records.push_back("1, 60, 100,rcr");
    records.push_back(":910801");
    ReportFixture f;
    f.write_motions(records);
    auto lines = f.run();
    expect_whole_pages(f.bytes);
    std::size_t title = find_line(lines, "    August  1991");
    const std::size_t count = 1 + static_cast<std::size_t>(c.events);  // lines on page 3
    if (c.new_page) {
      // The third line of page 4, its first content line; page 3 is then left blank from its last
      // event down.
      EXPECT_EQ(title, 74u * 3 + 3) << c.events;
      EXPECT_EQ(lines[148 + 2 + count], boxed("")) << c.events;
    } else {
      // Two blank lines separate the months when they share a page.
      EXPECT_EQ(title, 148u + 2 + count + 3) << c.events;
    }
  }
}

// With 10 or 55 events the month ends on page 3, so a notes page 4 is put in to bring the list to
// page 5. With 75 or 130 it ends on page 4, and page 5 follows directly.
TEST(Report, MoonTransitsOpenAnOddPageWhereverTheLastMonthEnds) {
  struct {
    int events;              // one line each after the day header of 31 July
    std::size_t notes_page;  // a page of its own before MOON TRANSITS, 0 when none
  } cases[] = {{10, 4}, {55, 4}, {75, 0}, {130, 0}};
  for (const auto& c : cases) {
    std::vector<std::string> records = {":910731"};
    for (int i = 0; i < c.events; ++i) records.push_back("1, 60, 100,rcr");
    ReportFixture f;
    f.write_motions(records);
    auto lines = f.run();
    expect_whole_pages(f.bytes);
    EXPECT_EQ(find_line(lines, "MOON TRANSITS"), 74u * 4 + 4) << c.events;
    const std::string notes = boxed(shared::centred("NOTES AND MEMOS", 48));
    if (c.notes_page) {
      auto p = page(lines, c.notes_page);
      EXPECT_EQ(p[2], notes) << c.events;
      EXPECT_EQ(p[3], boxed("")) << c.events;
    }
    // Closing on the last month's page only when fewer than 50 lines stand there.
    std::size_t count = static_cast<std::size_t>(1 + c.events) % 70;
    std::size_t last_page = 3 + static_cast<std::size_t>(1 + c.events) / 70;
    auto p = page(lines, last_page);
    // The box closes at index 2 + count, and a notes box may follow on the same page with its
    // title two lines below. 75 events give 76 lines, 6 of them on page 4, so the notes box is
    // there; 130 leave 61 and it is not.
    EXPECT_EQ(p[2 + count + 2] == notes, count < 50) << c.events;
  }
}

TEST(Report, BeyondItsLimitsTheReportDropsLinesButStaysWhole) {
  // Four days of 250 events each: 200 a day are kept, and the month's
  // day lines stop at 500, in the middle of the third day (the birthday,
  // with its own line: 201 + 201 + 2 + 96).
  std::vector<std::string> records;
  // The Mercury record yields no line of its own, so it does not count towards the 500.
  for (const char* day : {":910728", ":910729", ":910730", ":910731"}) {
    records.push_back(day);
    records.push_back("0,-001,0,MRV");
    for (int i = 0; i < 250; ++i) records.push_back("1, 60, 100,rcr");
  }
  // 61 slow transits in force: the 61st and the 62nd, exact, find no free
  // entry; the exact one is still written on its day.
  const std::string bodies = "jsunp", aspects = "cxsto", points = "rlmvwjsunpha";
  // Sixty keys exhaust the five aspects and twelve points of j, and the 61st moves on to s, so no
  // key repeats. They follow the header of 31 July and belong to that day.
  for (int i = 0; i < 61; ++i)
    records.push_back("-1, 0, 1441," + std::string{bodies[static_cast<std::size_t>(i / 60)],
                                                   aspects[static_cast<std::size_t>(i / 12 % 5)],
                                                   points[static_cast<std::size_t>(i % 12)]});
  records.push_back("-1, 300, 1441,pop");
  ReportFixture f;
  f.write_motions(records);
  auto lines = f.run();
  expect_whole_pages(f.bytes);
  std::size_t listed = 0;
  for (const auto& l : lines) listed += l == event_line(" 1:00 AM  ", "rcr");
  // 200 + 200 + 96: the two full days and what the third still finds room for. The header of the
  // 30th is within the 500 lines, that of the 31st is not.
  EXPECT_EQ(listed, 496u);
  EXPECT_GT(find_line(lines, "July 30"), 0u);
  EXPECT_EQ(find_line(lines, "July 31"), 0u);
  EXPECT_GT(find_line(lines, event_line("  31 ", "pop")), 0u);
}

// The question comes before any reading. The fixture keeps the motions file after the run, and its
// next record is still the first day header, so a declined report has used up nothing.
TEST(Report, DeclinedReadsNothingAndWritesNothing) {
  ReportFixture f;
  f.services.answer = false;
  f.write_motions(kTwoDays);
  auto lines = f.run();
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(std::filesystem::exists("MARY.B00"));
  EXPECT_EQ(f.services.shown, "");
  EXPECT_TRUE(f.services.finished_files.empty());
  auto first = f.motions_->next();
  ASSERT_TRUE(first && first->day_header);
  EXPECT_EQ(first->date.text(), "910730");
}

// Two kinds of exception end a run: BuildFailure names the action that failed, BuildStop carries a
// finished message. An unknown key and a file without days are both reported as a failure to read
// the planner's transit file.
TEST(Report, FailuresNameWhatCouldNotBeDone) {
  struct {
    const char* name;
    std::vector<std::string> records;
    const char* missing_form;
    std::string failure;
  } cases[] = {
      {"no cover form", kTwoDays, "COPRETCR.FRM", "read the COPRETCR.FRM file"},
      {"no order form", kTwoDays, "ORDER.FRM", "read the ORDER.FRM file"},
      {"an unknown transit key", {":910730", "1, 60, 100,rzr"}, "", "read the MARY.PLN natal file"},
      {"no day at all", {}, "", "read the MARY.PLN natal file"},
      {"an event before the first day",
       {"1, 60, 100,rcr", ":910730"},
       "",
       "INVALID SEQUENCE FOR TRANSIT TIMES"},
  };
  for (const auto& c : cases) {
    ReportFixture f;
    f.write_motions(c.records);
    // The fixture's constructor writes all four forms, so the removal has to come after it; an
    // empty name removes none.
    if (*c.missing_form) std::filesystem::remove(c.missing_form);
    // Stays empty when the run ends normally, which then fails the comparison below.
    std::string failure;
    try {
      f.run();
    } catch (const builder::BuildFailure& e) {
      failure = e.action;
    } catch (const builder::BuildStop& e) {
      failure = e.message;
    }
    EXPECT_EQ(failure, c.failure) << c.name;
    // In none of these cases may the report be announced as finished.
    EXPECT_TRUE(f.services.finished_files.empty()) << c.name;
  }
}

}  // namespace
