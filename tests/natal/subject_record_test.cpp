/*
 * Follows a subject record NAME.NAT through real files: it is loaded into a Subject, edited as
 * form texts, checked and saved again. Saving takes one of two paths, and needs_new_chart tells
 * which: write_natals hands the data block to compute_chart through the file NATALS, or
 * write_record_with_carried_lines keeps the chart and report lines carried since the load. Records
 * are addressed by line: 1 to 17 are the data block, 18 to 48 the chart block, and the rest up to
 * 271 the report. Files are named without a directory, so the fixture has to change directory
 * before a test touches them.
 */
#include "natal/subject_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "astro/astronomy.h"
#include "astro/number_text.h"
#include "natal/field_checks.h"
#include "platform/files.h"

namespace natal {
namespace {

using Lines = std::vector<std::string>;

// Each test works in a fresh directory of its own, as the program works in
// the current directory.
class SubjectRecord : public ::testing::Test {
 protected:
  // The process id keeps test programs that run side by side apart, and the test name separates
  // the tests within one program.
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("natal_record_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run with the same process id may have left its directory behind, and its files
    // would pass for this test's own.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Going home comes first: the directory to be removed is still the current one, and the next
    // SetUp could not read a current path that no longer exists.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// A file that cannot be read gives no lines, so a comparison with it fails in the ordinary way.
// Check the size or the save's result before indexing.
Lines read(const std::string& name) {
  return platform::read_lines(name).value_or(Lines{});
}

// A current record of MARY: the data block, a chart block of placeholder
// lines and report lines up to `total` lines.
Lines mary_record(const std::string& options, const std::string& line6, std::size_t total) {
  Lines lines = {"Mary Smith",
                 options,
                 "621231,1730,5",
                 "75.28,40.36,ALLENTOWN, PA",
                 "S34E151",
                 line6,
                 "555-1234",
                 "555-9876",
                 "m1",
                 "m2",
                 "m3",
                 "m4",
                 "s1",
                 "s2",
                 "s3",
                 "s4",
                 "notes, too"};
  // The chart block: numbers, as the chart computation writes them.
  while (lines.size() < std::min<std::size_t>(total, 48)) lines.push_back(" 12.5 ");
  while (lines.size() < total) lines.push_back("line " + std::to_string(lines.size() + 1));
  return lines;
}

// V(1.6) marks the record as current and F(R2) sets both style marks. Tests that need an older or
// an unmarked record pass a line without them.
const std::string kOptions = "A,E,F(R2),C(SID),H(HOL91),I(9201),P(Q),S(P),V(1.6)";
// Zone, longitude, latitude and place. The digits after the point are minutes, and a minus means
// east or south: -151.13 and -33.52 show on the form as 151E13 and 33S52.
const std::string kLine6 = "-10,-151.13,-33.52,SYDNEY";

AskZone no_question() {
  return [](const std::string& place) -> std::string {
    ADD_FAILURE() << "zone question for " << place;
    return "";
  };
}

TEST_F(SubjectRecord, LoadsTheOptionsLineAndTheDataBlock) {
  platform::write_lines("MARY.NAT",
                        mary_record("A,E,C(SID),H(HOL91),I(9201),P(Q),S(P),V(1.6)", kLine6, 300));
  Subject s;
  // Both marks are on before the load, since only then can a missing F( item be seen to leave them
  // alone.
  s.forecast = true;
  s.appointment_book = true;
  ASSERT_EQ(load_subject("MARY", s, no_question()), LoadStatus::loaded);
  EXPECT_EQ(s.implications, "SID");
  EXPECT_EQ(s.holidays, "HOL91");
  EXPECT_EQ(s.use_date, "9201");
  EXPECT_EQ(s.months, "Q");
  EXPECT_EQ(s.size, "P");
  EXPECT_TRUE(s.forecast);  // no F( item: the style marks stay as they were
  EXPECT_TRUE(s.appointment_book);
  EXPECT_EQ(s.birth_place, "ALLENTOWN, PA");
  // Date, time, zone, latitude and longitude, run together without separators: 621231, 1730, 5,
  // 40.36, 75.28.
  EXPECT_EQ(s.signature, "6212311730540.3675.28");
  EXPECT_EQ(s.home_phone, "555-1234");
  EXPECT_EQ(s.notes, "notes, too");
  EXPECT_EQ(s.carried.front(), " 12.5 ");
  EXPECT_EQ(s.carried[31], "line 49");
  EXPECT_EQ(s.carried.back(), "line 271");

  FormTexts shown = to_display(s);
  EXPECT_EQ(shown[Field::birthday], "12/31/62");
  EXPECT_EQ(shown[Field::time], " 5:30 PM");
  EXPECT_EQ(shown[Field::birth_coordinates], "40N36 75W28  5");
  EXPECT_EQ(shown[Field::planner_coordinates], "33S52 151E13 -10");
  EXPECT_EQ(shown[Field::use_date], "01/92");

  // Loaded over MARY in the same Subject, to show what falls back and what stays. Missing C( and
  // H( items give the default names, a missing P( item leaves the old value, and F(2) sets the
  // appointment book mark while clearing the forecast mark.
  platform::write_lines("JOHN.NAT", mary_record("A,E,F(2),I(9201),V(1.6)", kLine6, 48));
  ASSERT_EQ(load_subject("JOHN", s, no_question()), LoadStatus::loaded);
  EXPECT_EQ(s.implications, "BRAVIK");
  EXPECT_EQ(s.holidays, "HOLIDAYS");
  EXPECT_FALSE(s.forecast);
  EXPECT_TRUE(s.appointment_book);
  EXPECT_EQ(s.months, "Q");  // kept from before
}

// The forms differ in whether three numbers stand before the place, and the version in the options
// line does not settle it: the last case has V(1.6) and still counts as the older form, because
// its third field, "1000 ISLANDS, ONT", is no number.
TEST_F(SubjectRecord, TellsTheTwoFormsOfLine6) {
  struct {
    std::string options;
    std::string line6;
    std::string asked;  // empty: no question
    std::string zone, longitude, latitude, place;
  } cases[] = {
      {kOptions, "5,79.23,43.39,TORONTO, ONT", "", "5", "79.23", "43.39", "TORONTO, ONT"},
      {kOptions, "-3,-47.55,-15.47,BRASILIA", "", "-3", "-47.55", "-15.47", "BRASILIA"},
      {"A,E,C(X),H(Y),I(9201),P(Q),S(P)", "79.23,43.39,TORONTO", "TORONTO", "4.5", "79.23", "43.39",
       "TORONTO"},
      // A place name that starts with digits is not a latitude.
      {kOptions, "75.55,44.20,1000 ISLANDS, ONT", "1000 ISLANDS, ONT", "4.5", "75.55", "44.20",
       "1000 ISLANDS, ONT"},
  };
  for (const auto& c : cases) {
    platform::write_lines("MARY.NAT", mary_record(c.options, c.line6, 271));
    Subject s;
    std::string asked;
    // 4.5 is the zone of none of these records, so finding it in planner_zone proves that the
    // answer was used.
    load_subject("MARY", s, [&](const std::string& place) {
      asked = place;
      return std::string("4.5");
    });
    EXPECT_EQ(asked, c.asked) << c.line6;
    EXPECT_EQ(s.planner_zone, c.zone) << c.line6;
    EXPECT_EQ(s.planner_longitude, c.longitude) << c.line6;
    EXPECT_EQ(s.planner_latitude, c.latitude) << c.line6;
    EXPECT_EQ(s.planner_place, c.place) << c.line6;
    if (!c.asked.empty()) {
      // An older line 6: default databases and a new chart at the save.
      EXPECT_EQ(s.implications, "BRAVIK") << c.line6;
      EXPECT_EQ(s.holidays, "HOLIDAYS") << c.line6;
      EXPECT_EQ(s.signature, " ") << c.line6;
    }
  }
}

TEST_F(SubjectRecord, OlderLayoutHasNoTelephoneLines) {
  Lines older = {"Old Timer",
                 "A,E,F(R),C(X),H(Y),I(9001),P(M),S(B)",
                 "450704,0600,5",
                 "75.10,40.34,PHILADELPHIA",
                 "N41W75",
                 "75.10,40.34,PHILADELPHIA",
                 "m1",
                 "m2",
                 "m3",
                 "m4",
                 "s1",
                 "s2",
                 "s3",
                 "s4",
                 "old notes",
                 "chart 16"};
  platform::write_lines("OLD.NAT", older);
  Subject s;
  s.home_phone = "kept";
  ASSERT_EQ(load_subject("OLD", s, [](const std::string&) { return std::string("5"); }),
            LoadStatus::loaded);
  EXPECT_EQ(s.planner_zone, "5");
  // This layout has no line for the field, so the load must leave it alone rather than blank it.
  EXPECT_EQ(s.home_phone, "kept");
  EXPECT_EQ(s.mailing[0], "m1");
  EXPECT_EQ(s.shipping[3], "s4");
  EXPECT_EQ(s.notes, "old notes");
  EXPECT_EQ(s.carried[0], "chart 16");
  EXPECT_EQ(s.implications, "BRAVIK");
  EXPECT_TRUE(s.forecast);
  EXPECT_TRUE(needs_new_chart(s));
}

TEST_F(SubjectRecord, RecomputesOtherVersionsAndUnfinishedCharts) {
  // A chart block counts as finished from 48 lines on, 17 of data and 31 of chart; a report after
  // it is not required. The older version number forces a new chart even when all 271 lines are
  // there.
  struct {
    std::string options;
    std::size_t lines;
    bool recompute;
  } cases[] = {
      {kOptions, 271, false},
      {kOptions, 48, false},
      {"A,E,C(SID),H(HOL91),I(9201),P(Q),S(P),V(1.5)", 271, true},
      {kOptions, 47, true},  // the chart block was never finished
      {kOptions, 17, true},
  };
  for (const auto& c : cases) {
    platform::write_lines("MARY.NAT", mary_record(c.options, kLine6, c.lines));
    Subject s;
    load_subject("MARY", s, no_question());
    EXPECT_EQ(needs_new_chart(s), c.recompute) << c.options << " " << c.lines;
  }

  // A chart block that does not read as numbers is computed again.
  for (std::size_t damaged : {18u, 30u, 48u}) {
    Lines record = mary_record(kOptions, kLine6, 271);
    record[damaged - 1] = "12,5";
    platform::write_lines("MARY.NAT", record);
    Subject s;
    load_subject("MARY", s, no_question());
    EXPECT_TRUE(needs_new_chart(s)) << "line " << damaged;
  }
}

// A missing record and a refused name have separate results, and neither may touch the Subject, as
// the empty title confirms.
TEST_F(SubjectRecord, DamagedRecordsLoadWhatTheyHave) {
  Subject s;
  EXPECT_EQ(load_subject("NOBODY", s, no_question()), LoadStatus::no_record);
  EXPECT_EQ(load_subject("../MARY", s, no_question()), LoadStatus::refused_name);
  EXPECT_EQ(load_subject("", s, no_question()), LoadStatus::refused_name);
  EXPECT_EQ(s.title, "");

  platform::write_lines("SHORT.NAT", {"Short", kOptions, "621231"});
  s.notes = "typed";
  ASSERT_EQ(load_subject("SHORT", s, [](const std::string&) { return std::string(); }),
            LoadStatus::loaded);
  EXPECT_EQ(s.title, "Short");
  EXPECT_EQ(s.birth_date, "621231");
  EXPECT_EQ(s.birth_time, "");
  EXPECT_EQ(s.birth_place, "");
  EXPECT_EQ(s.notes, "");
  EXPECT_EQ(s.carried[0], "");
  EXPECT_TRUE(needs_new_chart(s));

  // A file without lines still counts as a record; only a file that is not there gives no_record.
  platform::write_lines("EMPTY.NAT", {});
  EXPECT_EQ(load_subject("EMPTY", s, [](const std::string&) { return std::string(); }),
            LoadStatus::loaded);
}

// MARY as the form gives her, after a passed full check.
Subject checked_mary() {
  // check_all puts the texts into s in their stored spelling: "5:30P" becomes 1730, and "40N36
  // 75W28 5" becomes 75.28, 40.36 and zone 5.
  FormTexts t;
  t[Field::title] = "Mary Smith";
  t[Field::filename] = "MARY";
  t[Field::birthday] = "12/31/62";
  t[Field::time] = "5:30P";
  t[Field::birth_location] = "ALLENTOWN, PA";
  t[Field::birth_coordinates] = "40N36 75W28 5";
  t[Field::use_date] = "1/92";
  t[Field::planner_location] = "SYDNEY";
  t[Field::planner_coordinates] = "33S52 151E13 -10";
  t[Field::months] = "Y";
  t[Field::notes] = "first notes";
  t[Field::home_phone] = "555-1234";
  Subject s;
  // The style marks are not among the form texts, so they are set directly; together they give
  // F(R2).
  s.forecast = true;
  s.appointment_book = true;
  CheckResult r = check_all(t, s);
  // EXPECT_TRUE, because ASSERT_TRUE returns without a value and does not compile in a function
  // that returns one.
  EXPECT_TRUE(r.passed) << r.message;
  return s;
}

TEST_F(SubjectRecord, NewSubjectGoesThroughNatalsToItsChart) {
  Subject s = checked_mary();
  ASSERT_TRUE(needs_new_chart(s));
  // Longer than the 18 lines of a hand-over, so stale lines left at the end would show in the
  // comparison.
  platform::write_lines("NATALS", Lines(30, "stale"));
  ASSERT_TRUE(write_natals(s).ok);

  const Lines data = {"Mary Smith",
                      "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)",
                      "621231,1730,5",
                      "75.28,40.36,ALLENTOWN, PA",
                      "S34E151",
                      "-10,-151.13,-33.52,SYDNEY",
                      "555-1234",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "first notes"};
  Lines natals = {"MARY.NAT"};
  natals.insert(natals.end(), data.begin(), data.end());
  EXPECT_EQ(read("NATALS"), natals);

  int dots = 0;
  ASSERT_TRUE(compute_chart("MARY", [&] { ++dots; }).ok);
  EXPECT_EQ(dots, 17);
  Lines record = read("MARY.NAT");
  ASSERT_EQ(record.size(), 48u);
  EXPECT_EQ(Lines(record.begin(), record.begin() + 17), data);

  // The coordinates go in as the record spells them, 75.28 for 75 degrees 28 minutes, not as
  // decimal degrees.
  astro::Moment m = astro::compute_moment(
      {.date = "621231", .clock = "1730", .zone = 5, .longitude = 75.28, .latitude = 40.36},
      astro::Mode::natal);
  Lines chart = {astro::number_text(m.sidereal_time)};
  for (int c = 1; c <= 6; ++c) chart.push_back(astro::number_text(m.cusp[c]));
  for (int b = 1; b <= 12; ++b) {
    chart.push_back(astro::number_text(m.longitude[b]));
    chart.push_back(astro::number_text(m.latitude[b]));
  }
  EXPECT_EQ(Lines(record.begin() + 17, record.end()), chart);
}

TEST_F(SubjectRecord, UnchangedBirthKeepsTheCarriedLines) {
  Subject s = checked_mary();
  ASSERT_TRUE(write_natals(s).ok);
  ASSERT_TRUE(compute_chart("MARY", {}).ok);
  Lines report;
  // Brings the file to 280 lines, nine more than a Subject can carry, so the save must come out at
  // 271.
  for (int n = 49; n <= 280; ++n) report.push_back("report " + std::to_string(n));
  platform::append_lines("MARY.NAT", report);
  const Lines before = read("MARY.NAT");

  Subject loaded;
  ASSERT_EQ(load_subject("MARY", loaded, no_question()), LoadStatus::loaded);
  // The form texts overwrite the loaded values, so to_display and check_all must bring the birth
  // data back exactly; any difference would call for a new chart.
  FormTexts texts = to_display(loaded);
  texts[Field::notes] = "changed notes";
  ASSERT_TRUE(check_all(texts, loaded).passed);
  ASSERT_FALSE(needs_new_chart(loaded));
  ASSERT_TRUE(write_record_with_carried_lines(loaded).ok);

  Lines after = read("MARY.NAT");
  ASSERT_EQ(after.size(), 271u);
  EXPECT_EQ(after[16], "changed notes");
  EXPECT_EQ(Lines(after.begin(), after.begin() + 16), Lines(before.begin(), before.begin() + 16));
  EXPECT_EQ(Lines(after.begin() + 17, after.end()),
            Lines(before.begin() + 17, before.begin() + 271));

  // Whatever is printed on the chart page, or another record, needs a new chart.
  struct {
    const char* what;
    Field field;
    const char* text;
  } changes[] = {
      {"birth time", Field::time, "5:31P"},
      {"title", Field::title, "Mary S."},
      {"birth place", Field::birth_location, "BETHLEHEM, PA"},
      {"file name", Field::filename, "MARY2"},
  };
  for (const auto& c : changes) {
    // Each case changes a fresh copy, so an earlier change cannot be what asks for the new chart.
    Subject changed = loaded;
    FormTexts t = to_display(changed);
    t[c.field] = c.text;
    ASSERT_TRUE(check_all(t, changed).passed) << c.what;
    EXPECT_TRUE(needs_new_chart(changed)) << c.what;
  }
}

// The options line is not copied from the old record: M(9) and T(X) are gone after the save, while
// the items that the Subject holds come back.
TEST_F(SubjectRecord, OptionsLineIsRebuiltFromTheForm) {
  platform::write_lines(
      "MARY.NAT",
      mary_record("A,E,M(9),T(X),C(SID),H(HOL91),I(9201),P(Q),S(P),V(1.6)", kLine6, 271));
  Subject s;
  load_subject("MARY", s, no_question());
  FormTexts texts = to_display(s);
  ASSERT_TRUE(check_all(texts, s).passed);
  ASSERT_TRUE(write_record_with_carried_lines(s).ok);
  EXPECT_EQ(read("MARY.NAT")[1], "A,E,C(SID),H(HOL91),I(9201),P(Q),S(P),V(1.6)");
}

TEST_F(SubjectRecord, FailuresAreReportedAndKeepWhatWasSaved) {
  Subject s = checked_mary();

  // NATALS naming another record is never turned into MARY.NAT.
  platform::write_lines("NATALS", {"JOHN.NAT"});
  // One line is too short for a hand-over, and that is reported before the name is compared: the
  // same wrong name in a complete file gives the other message.
  EXPECT_EQ(compute_chart("MARY", {}).action, "read file NATALS,");
  Lines john = {"JOHN.NAT"};
  Lines block = data_block(s);
  john.insert(john.end(), block.begin(), block.end());
  platform::write_lines("NATALS", john);
  FileOutcome wrong = compute_chart("MARY", {});
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(wrong.action, "find MARY.NAT on line 1 of file NATALS,");
  EXPECT_FALSE(platform::file_exists("MARY.NAT"));

  // Birth data that are no numbers in their range never become a chart.
  Lines mary = {"MARY.NAT"};
  mary.insert(mary.end(), block.begin(), block.end());
  // A number parser may accept all three, so the range has to be checked as well. nan compares
  // false with every bound, so a check that only looks for values outside the range would let it
  // through.
  for (const char* zone : {"nan", "1e300", "-inf"}) {
    Lines hand_over = mary;
    // The record name comes first in NATALS, so block[2] stands at index 3. Cutting after the last
    // comma turns "621231,1730,5" into "621231,1730,nan".
    hand_over[3] = block[2].substr(0, block[2].rfind(',') + 1) + zone;
    platform::write_lines("NATALS", hand_over);
    EXPECT_EQ(compute_chart("MARY", {}).action, "read file NATALS,") << zone;
    EXPECT_FALSE(platform::file_exists("MARY.NAT")) << zone;
  }
  Lines far_east = mary;
  far_east[4] = "1e300" + block[3].substr(block[3].find(','));
  platform::write_lines("NATALS", far_east);
  EXPECT_EQ(compute_chart("MARY", {}).action, "read file NATALS,");

  // A NATALS that cannot be deleted, and a record that cannot be written.
  std::filesystem::remove("NATALS");
  // A directory with something in it cannot be deleted like a file, whatever rights the test runs
  // with.
  std::filesystem::create_directories("NATALS/x");
  EXPECT_EQ(write_natals(s).action, "delete file NATALS,");
  std::filesystem::create_directories("MARY.NAT/x");
  FileOutcome record = write_record_with_carried_lines(s);
  EXPECT_FALSE(record.ok);
  EXPECT_EQ(record.action, "write file MARY.NAT,");
  EXPECT_TRUE(std::filesystem::exists("MARY.NAT/x"));

  // A link left under the temporary name is replaced, never written through.
  std::filesystem::remove_all("MARY.NAT");
  // The link's target does not exist, so a write that followed the link would create "elsewhere"
  // and give itself away.
  std::filesystem::create_symlink(dir_ / "elsewhere", "MARY.NAT$");
  ASSERT_TRUE(write_record_with_carried_lines(s).ok);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere"));
  EXPECT_FALSE(std::filesystem::is_symlink("MARY.NAT"));
  // This Subject was never loaded, yet its 254 carried lines are written all the same, which keeps
  // the record at full length.
  EXPECT_EQ(read("MARY.NAT").size(), 271u);
}

TEST_F(SubjectRecord, FailedChartSavePutsTheOldRecordBack) {
  const Lines old_record = mary_record(kOptions, kLine6, 271);
  const Lines new_record = {"half a chart"};
  auto leftovers = [] { return std::filesystem::exists("MARY.NAT~"); };

  platform::write_lines("MARY.NAT", old_record);
  {
    RecordBackup backup("MARY");
    std::filesystem::remove("MARY.NAT");  // the chart computation replaces the record
    platform::write_lines("MARY.NAT", new_record);
    backup.restore();
  }
  // Checked after the block, so the destructor has run as well and must not have undone the
  // restore.
  EXPECT_EQ(read("MARY.NAT"), old_record);
  EXPECT_FALSE(leftovers());

  {
    RecordBackup backup("MARY");  // the save failed before the record was replaced
    backup.restore();
  }
  EXPECT_EQ(read("MARY.NAT"), old_record);
  EXPECT_FALSE(leftovers());

  {
    RecordBackup backup("MARY");  // a save that went through keeps the new record
    std::filesystem::remove("MARY.NAT");
    platform::write_lines("MARY.NAT", new_record);
  }
  // Without a call to restore(), the end of the block only clears the backup away.
  EXPECT_EQ(read("MARY.NAT"), new_record);
  EXPECT_FALSE(leftovers());

  {
    RecordBackup backup("JOHN");  // a new subject: a failed save leaves no record
    platform::write_lines("JOHN.NAT", new_record);
    backup.restore();
  }
  EXPECT_FALSE(std::filesystem::exists("JOHN.NAT"));
}

}  // namespace
}  // namespace natal
