/*
 * Checks how transit records become the text of planner pages. take_event sorts each record of a
 * day into entries, voids, a phase, a Mercury mark or the month's list of slow transits;
 * finish_day then gives the entries their marks and lays out the day's lines, sending what does
 * not fit to the rear. month_text does the same for the month's list. MonthState and SlotTable
 * live on from day to day, so within a test a later day sees what the earlier ones left. The
 * expected line numbers follow from the lengths of the texts.
 */
#include "builder/considerations.h"

#include <gtest/gtest.h>

#include "builder/codes.h"
#include "planner_fixture.h"

namespace builder {
namespace {

using planner_fixture::encoded;
using planner_fixture::readable;

// Times are minutes of the day. A start of -1 means begun before this day and an end of 1441, one
// past 24 * 60 = 1440, means going on after it. The text begins with a key of three characters.
MotionsRecord event(int start, int exact, int end, const std::string& text) {
  MotionsRecord r;
  r.start = start;
  r.exact = exact;
  r.end = end;
  r.text = text;
  return r;
}

shared::DateText date(int y, int m, int d) {
  return {y, m, d};
}

// A text of `lines` lines: words of 39 letters, one to a line.
std::string lines_of_words(int lines, char letter = 'a') {
  std::string words;
  // 39 letters and the period make 40 characters, the full width of a text line, so two words
  // never share a line.
  for (int i = 0; i < lines; ++i) words += (i ? " " : "") + std::string(39, letter) + ".";
  return words;
}

// The database, a subject and the month of January 1992, for finishing days.
struct DayWorld {
  // Declared first so that it is there before the database is written and is removed only after db
  // has been destroyed.
  test_support::TempDir dir;
  ImplicationsDb db;
  Subject subject;
  MonthState month{1992, 1};
  SlotTable slots;
  std::vector<std::string> lines;  // the last day text

  explicit DayWorld(const std::map<std::string, std::string>& texts = {},
                    const std::string& options = "") {
    planner_fixture::write_database(texts);
    db.open("SID");
    subject.name = "MARY";
    subject.options = parse_options(options);
    // Only the header line test depends on this date: March 12 is the birthday it looks for.
    subject.birth = {1945, 3, 12};
  }
  // Each call begins with an empty day, so entries do not add up over calls. What goes into the
  // month does, even when the same date is taken twice.
  DayEvents take(const shared::DateText& d, const std::vector<MotionsRecord>& records) {
    DayEvents day{d, {}, "   ", {}, std::nullopt};
    for (const MotionsRecord& r : records) take_event(r, day, month, subject.options, db, "bad");
    return day;
  }
  DayEvents finish(const shared::DateText& d, const std::vector<MotionsRecord>& records) {
    DayEvents day = take(d, records);
    lines = finish_day(day, slots, month, subject, db, "bad");
    return day;
  }
  // The lines of the day text that carry a mark in column 2 (the notes box
  // has none).
  std::vector<int> marked_lines() const {
    std::vector<int> at;
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i][0] == ' ' && lines[i][1] != ' ' && (lines[i][2] == ' ' || lines[i][2] == ','))
        at.push_back(static_cast<int>(i));
    return at;
  }
};

TEST(LineFilling, WordsBlanksAndLongWords) {
  const std::string w8 = "abcd abcd abcd abcd abcd abcd abcd abcd ";  // 40 with its blank
  // The key is not part of the filled text. In the prefix row 7 characters and six words of 5 with
  // their blanks make 37; a seventh word would reach 41, so it starts the next line, which has no
  // prefix.
  struct Case {
    const char* name;
    std::string text;  // key included
    std::string prefix;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line", "rcr" + encoded("one two three"), "", {"one two three"}},
      {"the closed line keeps its blank, the next starts with the word",
       "rcr" + encoded(w8 + "efgh"),
       "",
       {w8, "efgh"}},
      {"a plain blank ends a word too", "rcr" + w8 + "efgh", "", {w8, "efgh"}},
      {"a full line drops the blank at its break",
       "rcr" + encoded(std::string(40, 'x') + " yz"),
       "",
       {std::string(40, 'x'), "yz"}},
      {"a word alone over 40 is cut at 40",
       "rcr" + std::string(45, 'x'),
       "",
       {std::string(40, 'x'), "xxxxx"}},
      {"a long word moves to its own line, then is cut",
       "rcr" + encoded("ab " + std::string(85, 'x')),
       "",
       {"ab ", std::string(40, 'x'), std::string(40, 'x'), "xxxxx"}},
      {"the prefix counts toward the width",
       "rcr" + encoded("abcd abcd abcd abcd abcd abcd abcd"),
       "PPPPP  ",
       {"PPPPP  abcd abcd abcd abcd abcd abcd ", "abcd"}},
      {"codes below 32 are blanks", "rcr" + std::string("ab\tcd"), "", {"ab cd"}},
      {"no text after the key", "rcr", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(filled_lines(c.text, c.prefix), c.lines) << c.name;
}

TEST(PeriodRule, OnlyAfterALetter) {
  // The last character alone decides: a period or a bracket adds nothing, and empty text stays
  // empty.
  struct Case {
    std::string text, placed;
  } cases[] = {{"rcrToday", "rcrToday."},
               {"rcrEnds here.", "rcrEnds here."},
               {"rcr(or not)", "rcr(or not)"},
               {"rcr" + encoded("a b"), "rcr" + encoded("a b") + "."},  // a marked word's byte
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(with_period(c.text), c.placed) << c.text;
}

TEST(Slots, AKeyKeepsItsSlotOnConsecutiveDaysAndTheListIsInSlotOrder) {
  // Monday rxm and lcr; Tuesday lcv, rxm, lcr is gone; Wednesday rxm, lcj.
  SlotTable slots;
  // The entries are made anew for each day with slot 0, so a mark that stays the same can only
  // come from the table, which finds it by key.
  auto day = [&](std::vector<std::string> keys) {
    std::vector<DayEvent> entries;
    for (auto& k : keys) entries.push_back({0, 0, 0, k, "", 0});
    slots.assign(entries);
    sort_by_slot(entries);
    std::string out;
    for (auto& e : entries) out += e.key + "=" + slot_char(e.slot) + " ";
    return out;
  };
  EXPECT_EQ(day({"rxm", "lcr"}), "rxm=1 lcr=2 ");
  // lcr is missing today, so its slot 2 is free again and goes to lcv, although lcv comes first in
  // the day's order.
  EXPECT_EQ(day({"lcv", "rxm"}), "rxm=1 lcv=2 ");
  EXPECT_EQ(day({"lcj", "rxm"}), "rxm=1 lcj=2 ");
  // The two known keys keep 1 and 2. The new ones get the lowest free slots in the order they
  // arrive: wxs 3, vtp 4.
  EXPECT_EQ(day({"wxs", "lcj", "vtp", "rxm"}), "rxm=1 lcj=2 wxs=3 vtp=4 ");
}

// From 10 on the letters run up from A: slot 35 is A + 25 = Z, and slot 36 is the next ASCII
// character, the bracket.
TEST(SlotCharacters, DigitsLettersAndBracket) {
  EXPECT_EQ(slot_char(1), '1');
  EXPECT_EQ(slot_char(9), '9');
  EXPECT_EQ(slot_char(10), 'A');
  EXPECT_EQ(slot_char(35), 'Z');
  EXPECT_EQ(slot_char(36), '[');
}

TEST(Classification, SlowTransitsMercuryPhasesAndTheDayList) {
  DayWorld w;
  // A slow transit on three days: one month entry, its index on three rows.
  for (int d = 1; d <= 3; ++d) w.take(date(1992, 1, d), {event(-1, d == 2 ? 600 : 0, 1441, "jxn")});
  // Another only on the last day, going on into February.
  w.take(date(1992, 1, 31), {event(100, 0, 1441, "stv"), event(0, 0, 0, "utp")});
  ASSERT_EQ(w.month.list.size(), 3u);  // utp is listed but has no mark
  EXPECT_EQ(w.month.list[0].key, "jxn");
  EXPECT_EQ(w.month.list[0].text.substr(0, 3), "jxn");
  // The grid's rows are the days, with row 0 before the 1st and row 32 after the 31st. The first
  // transit in the list has the rightmost of these columns and the next one stands to its left.
  const std::size_t col1 = 37, col2 = 36;  // columns 38 and 37
  EXPECT_EQ(code_of(w.month.grid[0][col1]), code::kBefore);
  EXPECT_EQ(w.month.grid[1][col1], '1');
  // On the day of the exact time its sign takes the place of the index.
  EXPECT_EQ(code_of(w.month.grid[2][col1]), code::kExact);
  EXPECT_EQ(w.month.grid[3][col1], '1');
  EXPECT_EQ(w.month.grid[4][col1], ' ');
  EXPECT_EQ(w.month.grid[31][col2], '2');
  EXPECT_EQ(code_of(w.month.grid[32][col2]), code::kAfter);
  // The third entry, utp, has 0 for all its times, so its column stays blank.
  EXPECT_EQ(w.month.grid[31][35], ' ');

  // Mercury stations, the void, the phase and the ignored kinds.
  DayEvents day = w.take(date(1992, 1, 4), {event(0, -1, 0, "MRA"), event(-1, 0, 151, "LVWVoid"),
                                            event(0, 1092, 0, "L0CNew"), event(5, 6, 7, "Xyz"),
                                            event(5, 6, 7, "jxl"), event(1, 2, 3, "lxr")});
  EXPECT_EQ(day.mercury_mark, ch(170) + ch(203) + ch(224));
  EXPECT_EQ(w.take(date(1992, 1, 5), {event(0, 0, 0, "MDG")}).mercury_mark,
            ch(170) + ch(206) + ch(226));
  ASSERT_EQ(day.voids.size(), 1u);
  EXPECT_EQ(day.voids[0].text, "LVWVoid");
  ASSERT_TRUE(day.phase);
  // In \"L0CNew\" the second character gives the phase, the third the sign, and the rest is the
  // text. The exact time 1092 is 18.2 hours, which gives hour 18.
  EXPECT_EQ(day.phase->phase, 1);
  EXPECT_EQ(day.phase->sign, 22);  // C Capricorn
  EXPECT_EQ(day.phase->hour, 18);
  ASSERT_EQ(w.month.phases.size(), 1u);
  EXPECT_EQ(w.month.phases[0].day, 4);
  ASSERT_EQ(day.entries.size(), 1u);  // "jxl" is no slow natal point without ,E,
  EXPECT_EQ(day.entries[0].key, "lxr");
}

TEST(Classification, ThirtyFirstSlowTransitIsLeftOutAndThirtiethFastStops) {
  DayWorld w;
  const std::string points = "rmvwjsunp";
  std::vector<std::string> slow;
  // The loops give 5 * 5 * 2 = 50 different keys, of which the first 31 are used.
  for (char b : std::string("jsunp"))
    for (char a : std::string("cxsto"))
      for (char p : {'r', 'm'}) slow.push_back({b, a, p});
  for (int i = 0; i < 31; ++i)
    w.take(date(1992, 1, 1), {event(-1, 0, 1441, slow[static_cast<std::size_t>(i)])});
  // The list stops growing at 30 and the 31st transit is dropped without an exception, unlike the
  // day's entries below.
  EXPECT_EQ(w.month.list.size(), 30u);
  std::vector<MotionsRecord> fast;
  for (int i = 0; i < 29; ++i)
    fast.push_back(event(1, 0, 2, std::string{"lrmvw"[i % 5], "cxsto"[i / 10], points[i % 9]}));
  EXPECT_NO_THROW(w.take(date(1992, 1, 2), fast));
  // This is the 30th entry, and already the 30th stops the build. Its key repeats that of the
  // first one, so the limit counts records, not different keys.
  fast.push_back(event(1, 0, 2, "lcr"));
  try {
    w.take(date(1992, 1, 2), fast);
    FAIL() << "no stop";
  } catch (const BuildStop& stop) {
    EXPECT_EQ(stop.message, "EXCEEDED 30 CONSIDERATIONS!");
  }
}

TEST(DayText, BlankLineBetweenFewerThanSevenEntries) {
  // Texts of one line each.
  DayWorld w({{"rcr", "One"},
              {"rxm", "Two"},
              {"rsv", "Three"},
              {"rtw", "Four"},
              {"rcj", "Five"},
              {"rcs", "Six"},
              {"rcu", "Seven"}});
  std::vector<MotionsRecord> six = {event(1, 0, 2, "rcr"), event(1, 0, 2, "rxm"),
                                    event(1, 0, 2, "rsv"), event(1, 0, 2, "rtw"),
                                    event(1, 0, 2, "rcj"), event(1, 0, 2, "rcs")};
  w.finish(date(1992, 1, 6), six);
  // With fewer than seven entries a blank line goes before each one, so texts of one line stand on
  // every second line from 2 on.
  EXPECT_EQ(w.marked_lines(), (std::vector<int>{2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(w.lines[2], " 1 One." + std::string(37, ' '));
  EXPECT_EQ(code_of(w.lines[14][0]), code::kDoubleHorizontal);  // notes box after a blank line
  six.push_back(event(1, 0, 2, "rcu"));
  w.finish(date(1992, 1, 7), six);
  EXPECT_EQ(w.marked_lines(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(code_of(w.lines[8][0]), code::kDoubleHorizontal);
}

TEST(DayText, EntryStartingBelowLine40GoesToTheRear) {
  // Nine entries of five lines: the 9th would begin at line 41.
  std::map<std::string, std::string> texts;
  std::vector<MotionsRecord> records;
  const std::string keys[] = {"rcr", "rcm", "rcv", "rcw", "rcj", "rcs",
                              "rcu", "rcn", "rcp", "rxr", "rxm"};
  for (const std::string& k : keys) {
    texts[k] = lines_of_words(5);
    records.push_back(event(1, 0, 2, k));
  }
  DayWorld w(texts);
  w.finish(date(1992, 1, 6), records);
  EXPECT_EQ(w.lines[36][1], '8');
  EXPECT_EQ(w.lines[41], fit(" 9,A,B (CONTINUED IN REAR)", 44));
  const auto& rear = w.month.day_rear.lines;
  // A title and three entries of five lines make 16; the entries begin at 1, 6 and 11 and keep the
  // marks they have on the page.
  ASSERT_EQ(rear.size(), 16u);
  EXPECT_EQ(rear[0], fit("MONDAY        January 6, 1992", 44));
  EXPECT_EQ(rear[1].substr(0, 4), " 9 a");
  EXPECT_EQ(rear[6].substr(0, 4), " A a");
  EXPECT_EQ(rear[11].substr(0, 4), " B a");
  EXPECT_EQ(code_of(w.lines[42][0]), code::kDoubleHorizontal);  // the notes box after it
}

TEST(DayText, OverflowLineWithFewerThanSevenEntriesTakesTheBlankLine) {
  // Six entries of seven lines (as long as a database text gets): the 6th
  // begins after line 40.
  std::map<std::string, std::string> texts;
  std::vector<MotionsRecord> records;
  for (const std::string k : {"rcr", "rcm", "rcv", "rcw", "rcj", "rcs"}) {
    texts[k] = lines_of_words(6) + " end.";
    records.push_back(event(1, 0, 2, k));
  }
  DayWorld w(texts);
  w.finish(date(1992, 1, 6), records);
  // Entries on 2, 10, 18, 26, 34 (ending on 40); the blank line 41 is reused.
  EXPECT_EQ(w.marked_lines(), (std::vector<int>{2, 10, 18, 26, 34, 41}));
  EXPECT_EQ(w.lines[41], fit(" 6 (CONTINUED IN REAR)", 44));
  // The title and the seven lines of the 6th entry.
  EXPECT_EQ(w.month.day_rear.lines.size(), 8u);
}

TEST(DayText, OverflowLineListsAtMostTwelveMarks) {
  // Six entries of seven lines, then 23 of one line: the 7th begins at 43.
  std::map<std::string, std::string> texts;
  std::vector<MotionsRecord> records;
  for (int i = 0; i < 29; ++i) {
    // The first letter changes with each step and the last after every five, so the 29 keys are
    // all different and each has its own text.
    std::string k{"lrmvw"[i % 5], 'c', "rmvwjsunpl"[i / 5]};
    texts[k] = i < 6 ? lines_of_words(6) + " end." : lines_of_words(1);
    records.push_back(event(1, 0, 2, k));
  }
  DayWorld w(texts);
  w.finish(date(1992, 1, 6), records);
  // Twelve marks with their commas take 24 characters and the remark 20, which fills the 44
  // columns exactly.
  EXPECT_EQ(w.lines[43], " 7,8,9,A,B,C,D,E,F,G,H,I (CONTINUED IN REAR)");
  // The title and 23 entries of one line: those beyond the twelfth mark are missing from the
  // overflow line but not from the rear.
  EXPECT_EQ(w.month.day_rear.lines.size(), 24u);
}

TEST(RearLines, The351stLineTurnsThe350thIntoOverflow) {
  RearLines rear{{}, kMaxDayRearLines, false};
  // Two lines more than fit: the 351st changes the last line into the overflow text and the 352nd
  // is dropped.
  for (int i = 1; i <= 352; ++i) rear.add(" " + std::to_string(i));
  ASSERT_EQ(rear.lines.size(), 350u);
  EXPECT_EQ(rear.lines[348], fit(" 349", 44));
  EXPECT_EQ(rear.lines[349], fit("!!OVERFLOW!!", 44));
  // A title reuses a last line blank in column 4.
  RearLines open{{fit(" 1", 44)}, 0, false};
  open.open("MONDAY");
  EXPECT_EQ(open.lines.size(), 1u);
  EXPECT_EQ(open.lines[0].substr(0, 6), "MONDAY");
}

TEST(DayText, DayWithoutEntriesAndItsMoonTexts) {
  const std::string filler[] = {"    You may want to refer back to your      ",
                                "    monthly comments to get a better feel   ",
                                "    for today.  Perhaps you should use      ",
                                "    today to catch up on things or lay      ",
                                "    the groundwork for busier times.        "};
  DayWorld w;
  w.finish(date(1992, 1, 6), {});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w.lines[2 + static_cast<std::size_t>(i)], filler[i]);
  EXPECT_EQ(w.lines[8], ch(205, 44));
  EXPECT_EQ(w.lines[9], " NOTES/MEMOS - TO BE DONE:     (" + ch(223) + " when done)");
  EXPECT_EQ(w.lines[10], ch(196, 44));

  // Two void texts (the end of one, the start of the next) and a phase,
  // in file order, without periods; the filler after them.
  w.finish(date(1992, 1, 7), {event(-1, 0, 100, "LVWEnds" + encoded(" here")),
                              event(900, 0, 1441, "LVSStarts" + encoded(" later")),
                              event(0, 700, 0, "L@MFull" + encoded(" moon"))});
  EXPECT_EQ(w.lines[2], " " + ch(249) + " Ends here" + std::string(32, ' '));
  EXPECT_EQ(w.lines[4], " " + ch(249) + " Starts later" + std::string(29, ' '));
  EXPECT_EQ(w.lines[6], " " + ch(162) + " Full moon" + std::string(32, ' '));
  EXPECT_EQ(w.lines[8], filler[0]);
}

TEST(DayText, GlyphPrefixAndHeaderLine) {
  // Option A puts the signs for the key between the mark and the text. The entry's text gets its
  // period, the phase's text does not.
  DayWorld w({{"lxr", "Short"}}, "A");
  w.finish(date(1992, 3, 12), {event(1, 0, 2, "lxr"), event(0, 700, 0, "L)GQuarter")});
  EXPECT_EQ(w.lines[2],
            fit(" 1 " + ch(169) + ch(211) + ch(237) + ch(222) + ch(168) + "  Short.", 44));
  EXPECT_EQ(w.lines[4], fit(" " + ch(161) + " " + ch(169) + " " + ch(226) + "  Quarter", 44));
  // The birth year is 1945 and this day is in 1992, so only month and day are compared. The next
  // day has the usual header again.
  EXPECT_EQ(w.lines[0], std::string(29, ' ') + "Happy Birthday!");
  w.finish(date(1992, 3, 13), {});
  EXPECT_EQ(w.lines[0], std::string(22, ' ') + "Uniquely prepared for:");
}

TEST(DayText, MoonTextPastLine63GoesToTheRear) {
  std::map<std::string, std::string> texts;
  std::vector<MotionsRecord> records;
  for (const std::string k : {"rcr", "rcm", "rcv", "rcw", "rcj", "rcs", "rcu"}) {
    texts[k] = lines_of_words(5);
    records.push_back(event(1, 0, 2, k));
  }
  DayWorld w(texts);
  // Seven entries end on line 35; a void text of 30 lines fills 36 to 63.
  std::string words;
  // These words have 39 letters and no period; a second one would not fit on the line, so 30 words
  // make 30 lines.
  for (int i = 0; i < 30; ++i) words += (i ? " " : "") + std::string(39, 'v');
  records.push_back(event(-1, 0, 1441, "LVW" + encoded(words)));
  w.finish(date(1992, 1, 6), records);
  EXPECT_EQ(code_of(w.lines[36][1]), code::kVoid);
  EXPECT_EQ(w.lines[63].substr(3, 3), "vvv");
  const auto& rear = w.month.day_rear.lines;
  ASSERT_EQ(rear.size(), 3u) << readable(rear.empty() ? "" : rear[0]);
  EXPECT_EQ(rear[0].substr(0, 6), "MONDAY");
  EXPECT_EQ(rear[2].substr(3, 3), "vvv");
}

TEST(MonthText, EntriesInListOrderWithTheirOwnRear) {
  std::map<std::string, std::string> texts;
  DayWorld w(texts);
  const std::string keys[] = {"jcr", "jcm", "jcv", "jcw", "jcj", "jcs", "jcu", "jcn", "jcp"};
  // Puts the entries straight into the month's list, since month_text needs only the list and not
  // the days that filled it.
  for (const std::string& k : keys) w.month.list.push_back({k, k + encoded(lines_of_words(5))});
  w.month.list[0].text = "jcr" + encoded("Short one");
  std::vector<std::string> text = month_text(w.month, w.subject.options);
  // Nine entries (no blank lines): 1 on line 1, 2 on line 2, ..., the 9th
  // after line 40 goes to the month rear under the month title.
  EXPECT_EQ(text[1], fit(" 1 Short one.", 44));
  EXPECT_EQ(text[2][1], '2');
  EXPECT_EQ(text[37][1], '9');
  EXPECT_EQ(w.month.month_rear.lines.size(), 0u);
  w.month.list.push_back({"jcl", "jcl" + encoded(lines_of_words(5))});
  w.month.list.push_back({"scr", "scr" + encoded(lines_of_words(5))});
  // The second layout must begin with an empty rear, because month_text adds its lines to what is
  // there.
  w.month.month_rear = {};
  text = month_text(w.month, w.subject.options);
  EXPECT_EQ(text[42], fit(" A,B (CONTINUED IN REAR)", 44));
  // The month's title and two entries of five lines.
  ASSERT_EQ(w.month.month_rear.lines.size(), 11u);
  EXPECT_EQ(w.month.month_rear.lines[0], fit("January  1992", 44));
  EXPECT_EQ(code_of(text[43][0]), code::kDoubleHorizontal);
}

}  // namespace
}  // namespace builder
