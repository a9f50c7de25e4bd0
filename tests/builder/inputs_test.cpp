/*
 * Checks how the builder reads its inputs: the options line, the implications database, a
 * subject's motions and natal record, the holiday list and stored dates. Most of the file tests
 * write a small file into a temporary directory and compare what the reader makes of it. Files and
 * records that cannot be used raise BuildFailure, whose action text some tests check too. The
 * options line and the holiday list are more lenient: unusable entries there are ignored.
 */
#include "builder/inputs.h"

#include <gtest/gtest.h>

#include "../test_support.h"
#include "builder/database.h"
#include "platform/files.h"
#include "run_fixture.h"
#include "shared/date_text.h"

namespace {

using builder::BuildFailure;

// The line is kept between commas, "A,E" as ",A,E,". F(R) asks for the report and F(R2) for the
// planner too, while F(2) sets neither. Small letters in S and C are raised to capitals, and an
// empty or unknown size falls back to B.
TEST(PlannerOptions, ReadFromTheOptionsLine) {
  struct Case {
    const char* line;
    bool report, planner_too;
    char size;
    const char* database;
    const char* holidays;
    const char* first_month;
  } cases[] = {
      {"A,E", false, false, 'B', "SID", "HOLIDAYS", ""},
      {"F(R2),S(P),C(BRAVIK),H(HOL92),I(9201)", true, true, 'P', "BRAVIK", "HOL92", "9201"},
      {"F(R),S(w)", true, false, 'W', "SID", "HOLIDAYS", ""},
      {"F(2)", false, false, 'B', "SID", "HOLIDAYS", ""},
      {"S()", false, false, 'B', "SID", "HOLIDAYS", ""},   // an empty size: the default
      {"S(X)", false, false, 'B', "SID", "HOLIDAYS", ""},  // no size of the suite
      {"C(bravik)", false, false, 'B', "BRAVIK", "HOLIDAYS", ""},
  };
  for (const Case& c : cases) {
    builder::PlannerOptions o = builder::parse_options(c.line);
    EXPECT_EQ(o.text, "," + std::string(c.line) + ",") << c.line;
    EXPECT_EQ(o.report, c.report) << c.line;
    EXPECT_EQ(o.planner_too, c.planner_too) << c.line;
    EXPECT_EQ(o.size_letter, c.size) << c.line;
    EXPECT_EQ(o.database, c.database) << c.line;
    EXPECT_EQ(o.holidays, c.holidays) << c.line;
    EXPECT_EQ(o.first_month, c.first_month) << c.line;
  }
}

TEST(PlannerOptions, DayFiltersAndPointSets) {
  struct Case {
    const char* line;
    // Sample days the filter must keep and must drop, not the whole sets.
    std::vector<int> wanted, left_out;
  } cases[] = {
      {"A", {1, 15, 31}, {}},    {"T", {1, 3}, {4, 31}},         {"P(B)", {1, 14}, {15}},
      {"M", {}, {1, 15}},        {"R(05-20)", {5, 20}, {4, 21}}, {"R(5-20)", {5, 20}, {4, 21}},
      {"R(20-05)", {1, 31}, {}},  // the wrong way round: ignored
      {"R(00-05)", {1, 31}, {}},  // no day 0
      {"R(05-32)", {1, 31}, {}},  // no day 32
      {"R(5)", {1, 31}, {}},      // one number only
      {"R(123-5)", {1, 31}, {}},  // three digits
  };
  for (const Case& c : cases) {
    builder::PlannerOptions o = builder::parse_options(c.line);
    for (int d : c.wanted) EXPECT_TRUE(o.day_wanted(d)) << c.line << " day " << d;
    for (int d : c.left_out) EXPECT_FALSE(o.day_wanted(d)) << c.line << " day " << d;
  }
  // Without E the slow points lack l, h and a, and the fast points lack h and a; with E the two
  // sets are equal.
  EXPECT_EQ(builder::parse_options("A").slow_points(), "rmvwjsunp");
  EXPECT_EQ(builder::parse_options("A").fast_points(), "rmvwjsunpl");
  EXPECT_EQ(builder::parse_options("E").slow_points(), "rmvwjsunplha");
  EXPECT_EQ(builder::parse_options("E").fast_points(), "rmvwjsunplha");
}

// Letters are matched in their exact case, so pOa gives 0. pca is 9 * 60 + 0 * 12 + 11 + 1 = 552.
TEST(ImplicationsDb, RecordNumbersOfKeys) {
  struct Case {
    const char* key;
    int record;
  } cases[] = {
      {"lcr", 61}, {"lor", 109}, {"rcr", 1}, {" 61", 61}, {"pca", 552}, {"pOa", 0}, {"lzr", 0},
      {"xcr", 0},  {"lcA", 0},   {"L0G", 0}, {"hcr", 0},  {"  0", 0},   {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(builder::ImplicationsDb::record_of(c.key), c.record) << c.key;
}

// A two-record database: record 1 continues in record 1 of the .DBS file,
// record 2 has its carriage return in its last byte.
void write_small_database(const std::string& dbs) {
  // The continuation number has its low byte first, and the explicit length 2 is needed because a
  // plain literal would end at the zero byte. The 126 bytes after it hold no carriage return, so
  // the text runs on into the .DBS file.
  std::string r1 = std::string("\x01\x00", 2) + std::string(126, 'a');
  std::string r2 = std::string("\x00\x00", 2) + "rcx" + std::string(122, 'b') + "\r";
  test_support::write_file("TINY.DBP", r1 + r2);
  test_support::write_file("TINY.DBS", dbs);
}

TEST(ImplicationsDb, TextsWithAndWithoutContinuation) {
  test_support::TempDir dir;
  std::string more = "tail\r";
  // The z bytes fill the record to 128; they follow the carriage return and must not show up in
  // the text.
  more.resize(128, 'z');
  write_small_database(more);
  builder::ImplicationsDb db;
  db.open("TINY");
  EXPECT_EQ(db.record(1), std::string(126, 'a') + "tail");
  EXPECT_EQ(db.record(2), "rcx" + std::string(122, 'b'));  // 125 characters at most
  EXPECT_EQ(db.record(2).size(), 125u);
  EXPECT_THROW(db.record(3), BuildFailure);
  EXPECT_THROW(db.record(0), BuildFailure);
  EXPECT_THROW(db.text("lzr", "read the MARY.PLN natal file"), BuildFailure);
  // The caller's second argument must come back unchanged as the failure's action.
  try {
    db.text("xcr", "read the MARY.PLN natal file");
  } catch (const BuildFailure& f) {
    EXPECT_EQ(f.action, "read the MARY.PLN natal file");
  }
}

TEST(ImplicationsDb, DamagedFilesAreRefused) {
  test_support::TempDir dir;
  struct Case {
    const char* what;
    std::string dbs;
    bool opens;
  } cases[] = {
      {"a .DBS of whole records", std::string(128, ' '), true},
      {"a .DBS cut inside a record", std::string(100, ' '), false},
  };
  for (const Case& c : cases) {
    write_small_database(c.dbs);
    builder::ImplicationsDb db;
    if (c.opens) {
      EXPECT_NO_THROW(db.open("TINY")) << c.what;
    } else {
      EXPECT_THROW(db.open("TINY"), BuildFailure) << c.what;
    }
  }
  builder::ImplicationsDb db;
  EXPECT_THROW(db.open("NOSUCH"), BuildFailure);
  EXPECT_THROW(db.open("../TINY"), BuildFailure);
  // A continuation number past the end of the .DBS file is damage too.
  write_small_database("");
  // An empty .DBS is a whole number of records, namely zero, so open accepts it and the damage
  // shows only when record 1 asks for its continuation. The same object was refused twice above
  // and must still open.
  db.open("TINY");
  EXPECT_THROW(db.record(1), BuildFailure);
}

TEST(MotionsDayFile, HeadersEventsAndDamage) {
  test_support::TempDir dir;
  // Numbers may have blanks before them, and leading zeros stay decimal: 0320 is 320, not the
  // octal 208. What follows the third comma is the text, and key() gives its first three
  // characters.
  run_fixture::write_transits(
      "MARY", {"910701", "", "-1, 270, 1441,rcr", "0320,0,0852,LVSImpractical goals"});
  builder::MotionsDayFile file("MARY");
  auto header = file.next();
  ASSERT_TRUE(header && header->day_header);
  EXPECT_EQ(header->date.text(), "910701");
  auto event = file.next();  // the empty line is passed over
  ASSERT_TRUE(event && !event->day_header);
  EXPECT_EQ(event->start, -1);
  EXPECT_EQ(event->exact, 270);
  EXPECT_EQ(event->end, 1441);
  EXPECT_EQ(event->text, "rcr");
  auto void_record = file.next();
  ASSERT_TRUE(void_record);
  EXPECT_EQ(void_record->start, 320);
  EXPECT_EQ(void_record->key(), "LVS");
  EXPECT_EQ(void_record->text, "LVSImpractical goals");
  EXPECT_FALSE(file.next());

  // In turn: 31 February, a date of four digits, a start that is no number, one number too few, a
  // key of two letters and an empty number.
  for (const char* bad :
       {":910231", ":9107", "x, 1, 2,rcr", "1, 2,rcr", "1, 2, 3,rc", "1,,3,rcr"}) {
    run_fixture::write_transits("BAD", {bad});
    builder::MotionsDayFile damaged("BAD");
    try {
      damaged.next();
      ADD_FAILURE() << bad << " was read";
    } catch (const BuildFailure& f) {
      EXPECT_EQ(f.action, "read the BAD.PLN natal file") << bad;
    }
  }
  EXPECT_THROW(builder::MotionsDayFile("NONE"), BuildFailure);
}

// Six digits mean 19xx and eight give the full year; a blank after the colon is allowed. The last
// three lines are refused: 30 February, the year 2100 and a date of seven digits.
TEST(MotionsDayFile, DayHeadersOfBothForms) {
  test_support::TempDir dir;
  run_fixture::write_transits("MARY", {":991231", ":20000101", ":19991230", ":20960229",
                                       ": 20270105", ":20000230", ":21000101", ":2027010"});
  builder::MotionsDayFile file("MARY");
  const shared::DateText expected[] = {
      {1999, 12, 31}, {2000, 1, 1}, {1999, 12, 30}, {2096, 2, 29}, {2027, 1, 5}};
  for (const shared::DateText& date : expected) {
    auto header = file.next();
    ASSERT_TRUE(header && header->day_header);
    EXPECT_EQ(header->date, date) << header->date.text();
  }
  for (int bad = 0; bad < 3; ++bad) EXPECT_THROW(file.next(), BuildFailure);
}

// Days are asked for in rising order, the order of the file. Records of one day are joined with a
// slash, and a line without a readable date is passed over, so Independence is found behind "bad
// line".
TEST(HolidayCursor, OneTextPerDayInStepWithTheDays) {
  test_support::TempDir dir;
  platform::write_lines(
      "HOL.DAT", {"910101,New Year's Day", "910214,Valentine's Day", "910214,Second of the day",
                  "bad line", "910704,Independence", "9107xx,damaged", "991225,Christmas Day",
                  "20000101,New Year's Day", "20270105,A day of 2027", "20270105,Its second"});
  builder::HolidayCursor cursor("HOL");
  // For real dates only: parse gives an empty optional for others, and this dereferences it
  // unchecked.
  auto day = [](const char* t) { return *shared::DateText::parse(t); };
  EXPECT_EQ(cursor.text_for(day("910102")), "");  // a record passed over has no effect
  EXPECT_EQ(cursor.text_for(day("910214")), "Valentine's Day/Second of the day");
  // Asking again for the same day must give the same text, so the cursor has to keep what it
  // joined once the records are behind it.
  EXPECT_EQ(cursor.text_for(day("910214")), "Valentine's Day/Second of the day");
  EXPECT_EQ(cursor.text_for(day("910704")), "Independence");
  EXPECT_EQ(cursor.text_for(day("911231")), "");
  EXPECT_EQ(cursor.text_for(day("991225")), "Christmas Day");
  EXPECT_EQ(cursor.text_for(day("20000101")), "New Year's Day");
  EXPECT_EQ(cursor.text_for(day("20270105")), "A day of 2027/Its second");
  EXPECT_EQ(cursor.text_for(day("20991231")), "");  // past the end of the file
  EXPECT_THROW(builder::HolidayCursor("MISSING"), BuildFailure);
  EXPECT_THROW(builder::HolidayCursor("../HOL"), BuildFailure);
}

TEST(Subject, ReadFromItsRecord) {
  test_support::TempDir dir;
  run_fixture::write_subject("MARY", "A,F(R2)", "19621231");
  builder::Subject s = builder::read_subject("MARY");
  EXPECT_EQ(s.title, "Subject MARY");
  EXPECT_TRUE(s.options.report);
  EXPECT_EQ(s.birth.text(), "621231");
  EXPECT_EQ(s.birth_day_number, shared::day_number(1962, 12, 31));
  EXPECT_EQ(s.zone, "5");
  ASSERT_EQ(s.natal_pages.size(), 222u);
  EXPECT_EQ(s.natal_pages.front(), "natal page line 49");
  EXPECT_EQ(s.natal_pages.back(), "natal page line 270");

  // A short record gives blank natal page lines for the lines it lacks;
  // control bytes of the title become blanks.
  std::vector<std::string> short_record = {"Ti\ttle", "A", "621231,1730,5", "", "", "5"};
  short_record.resize(48);
  short_record.push_back("line 49");
  platform::write_lines("SHORT.NAT", short_record);
  builder::Subject short_one = builder::read_subject("SHORT");
  EXPECT_EQ(short_one.title, "Ti tle");
  EXPECT_EQ(short_one.natal_pages.size(), 222u);
  EXPECT_EQ(short_one.natal_pages[0], "line 49");
  EXPECT_EQ(short_one.natal_pages[1], "");

  // Month 13 and day 32 make the birth date unreadable, and the whole record is refused for it.
  platform::write_lines("BAD.NAT", {"T", "A", "621332,1730,5", "", "", "5"});
  EXPECT_THROW(builder::read_subject("BAD"), BuildFailure);
  EXPECT_THROW(builder::read_subject("NONE"), BuildFailure);
}

// Weekdays run from 1 for Sunday to 7 for Saturday, so Tuesday 1 January 1991 is 3. 000229 is
// refused because it means 1900, which was no leap year. 1 March is day 31 + 28 + 1 = 60, or 61 in
// a leap year.
TEST(DateText, StoredDatesAndDayNumbers) {
  struct Case {
    const char* text;
    bool real;
    int year, weekday, days_in_month, day_of_year;
  } cases[] = {
      {"910101", true, 1991, 3, 31, 1},  {"840101", true, 1984, 1, 31, 1},
      {"850101", true, 1985, 3, 31, 1},  {"910301", true, 1991, 6, 31, 60},
      {"920301", true, 1992, 1, 31, 61}, {"000228", true, 1900, 4, 28, 59},
      {"19620229", false, 0, 0, 0, 0},   {"19640229", true, 1964, 7, 29, 60},
      {"000229", false, 0, 0, 0, 0},     {"911301", false, 0, 0, 0, 0},
      {"9101", false, 0, 0, 0, 0},       {"91010a", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto d = shared::DateText::parse(c.text);
    ASSERT_EQ(d.has_value(), c.real) << c.text;
    if (!d) continue;
    EXPECT_EQ(d->year, c.year) << c.text;
    EXPECT_EQ(shared::weekday(shared::day_number(*d)), c.weekday) << c.text;
    EXPECT_EQ(shared::days_in_month(d->year, d->month), c.days_in_month) << c.text;
    EXPECT_EQ(shared::day_of_year(*d), c.day_of_year) << c.text;
  }
  // This pins where the count begins; day numbers shifted by whole weeks could still give the
  // right weekdays.
  EXPECT_EQ(shared::day_number(1991, 1, 1), 727184);
  EXPECT_EQ(shared::days_in_year(1900), 365);
  EXPECT_EQ(shared::DateText::parse("19621231")->text(), "621231");
}

}  // namespace
