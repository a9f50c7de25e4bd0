// The whole natal run on the headless platform: start-up and palettes, a new
// subject typed and saved with its chart, a record loaded from the command
// tail, the saves with and without a new chart, older records, the final
// prompt's keys, F9, and a save that fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "astro/astronomy.h"
#include "natal/natal_program.h"
#include "natal/subject.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

const std::string kMarker = "\xF7";

// Mary, typed from the Title field onwards: both places by hand, both style
// marks on, a year of appointment book.
const std::string kTypeMary =
    "Mary Smith<ENTER><ENTER>12/31/62<ENTER>5:30P<ENTER>PHILADELPHIA, PA<ENTER>"
    "39N57 75W10 5<ENTER>01/92<ENTER><ENTER><ENTER>PHILADELPHIA, PA<ENTER>"
    "39N57 75W10 5<ENTER>B<ENTER>  Y<ESC>";

// Record lines 1 to 17; lines 7 to 17 (telephones, addresses, notes) empty.
const std::vector<std::string> kMaryDataBlock = [] {
  std::vector<std::string> lines = {
      "Mary Smith",    "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)",
      "621231,1730,5", "75.10,39.57,PHILADELPHIA, PA",
      "N40W75",        "5,75.10,39.57,PHILADELPHIA, PA",
  };
  lines.resize(17);
  return lines;
}();

std::vector<std::string> lines_of(const std::string& file) {
  return platform::read_lines(file).value_or(std::vector<std::string>{});
}

// A run of natal in a fresh directory with installation options (so no
// colour question) and a small city list.
struct Session {
  Session() {
    test_support::write_file("MORAVEL.OPT", "/E:\r\n");
    test_support::write_file("CITIES.DAT", "41N52 87W39 6     CHICAGO, IL\r\n");
  }
  int natal(const std::string& keys, const std::string& tail = kMarker + "MARY") {
    p = std::make_unique<platform::HeadlessPlatform>(keys);
    return natal::run(*p, tail);
  }
  void save_new_mary() {
    ASSERT_EQ(natal(kTypeMary + "<ENTER>"), 0);
    ASSERT_TRUE(platform::delete_file("NATALS"));
  }
  const platform::Screen& screen() const { return p->screen(); }
  int buzzes() const {
    const auto& log = p->sounds.log;
    return static_cast<int>(std::count(log.begin(), log.end(), "tone 77 0.3")) / 7;
  }

  test_support::TempDir dir;
  std::unique_ptr<platform::HeadlessPlatform> p;
};

TEST(NatalFlow, ANewSubjectIsTypedAndSavedWithItsChart) {
  Session run;
  ASSERT_EQ(run.natal(kTypeMary + "<ENTER>"), 0);

  std::vector<std::string> natals = lines_of("NATALS");
  ASSERT_EQ(natals.size(), 18u);
  EXPECT_EQ(natals[0], "MARY.NAT");
  EXPECT_EQ(std::vector<std::string>(natals.begin() + 1, natals.end()), kMaryDataBlock);

  std::vector<std::string> record = lines_of("MARY.NAT");
  ASSERT_GT(record.size(), 48u) << "data block, chart block and the report after them";
  EXPECT_EQ(std::vector<std::string>(record.begin(), record.begin() + 17), kMaryDataBlock);

  // The chart block holds the engine's numbers for that moment and place.
  astro::Moment m = astro::compute_moment({.date = "621231",
                                           .clock = "1730",
                                           .zone = 5,
                                           .daylight_flag = 0,
                                           .longitude = 75.10,
                                           .latitude = 39.57},
                                          astro::Mode::natal);
  std::vector<double> expected = {m.sidereal_time};
  for (int c = 1; c <= 6; ++c) expected.push_back(m.cusp[c]);
  for (int b = 1; b <= 12; ++b) {
    expected.push_back(m.longitude[b]);
    expected.push_back(m.latitude[b]);
  }
  const double tolerance = 1e-4;  // single precision numbers written as decimal text
  double largest = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    double error = std::fabs(std::strtod(record[17 + i].c_str(), nullptr) - expected[i]);
    largest = std::max(largest, error);
    EXPECT_LE(error, tolerance) << "record line " << 18 + i << ": " << record[17 + i];
  }
  std::cout << "largest chart block difference from the engine: " << largest << "\n";

  // "working" and a dot for each step of the chart and of the report.
  std::string row23 = run.screen().row_utf8(23);
  EXPECT_EQ(row23.substr(0, 7), "working");
  EXPECT_EQ(std::count(row23.begin(), row23.end(), '.'), 17 + 25);

  // The new place joined the city list, once.
  std::vector<std::string> cities = lines_of("CITIES.DAT");
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[1], "39N57 75W10 5     PHILADELPHIA, PA");
}

TEST(NatalFlow, TheCommandTailNamesTheRecordToLoad) {
  Session run;
  run.save_new_mary();
  std::string before = test_support::read_file("MARY.NAT");

  ASSERT_EQ(run.natal("<ESC><ESC>", kMarker + "MARY.NAT"), 0);
  const platform::Screen& s = run.screen();
  EXPECT_EQ(s.text(2, 11, 10), "Mary Smith");
  EXPECT_EQ(s.text(2, 56, 4), "MARY");
  EXPECT_EQ(s.text(3, 11, 8), "12/31/62");
  EXPECT_EQ(s.text(3, 30, 8), " 5:30 PM");
  EXPECT_EQ(s.text(4, 62, 14), "39N57 75W10  5");
  EXPECT_EQ(s.text(5, 11, 5), "01/92");
  EXPECT_EQ(s.text(5, 50, 6), "BRAVIK");
  EXPECT_EQ(s.code_at(7, 39), 251);
  EXPECT_EQ(s.code_at(7, 55), 251);
  EXPECT_EQ(test_support::read_file("MARY.NAT"), before) << "ESC at the final prompt saves nothing";
  EXPECT_FALSE(platform::file_exists("NATALS"));

  // The marker alone: an empty form with an empty Filename field.
  ASSERT_EQ(run.natal("<ESC><ESC>", kMarker), 0);
  EXPECT_EQ(run.screen().text(2, 56, 8), std::string(8, '\xFA'));
  EXPECT_EQ(run.screen().text(2, 11, 3), std::string(3, '\xFA'));
}

// Which saves of a loaded record compute a new chart, and which rewrite the
// data block and carry lines 18 to 271 over.
TEST(NatalFlow, OnlyAnUnchangedBirthUnderTheLoadedNameKeepsTheChart) {
  const std::string to_notes = "<DOWN><DOWN><DOWN><DOWN><DOWN><DOWN>";
  struct Case {
    const char* name;
    std::string keys;
    bool new_chart;
  } cases[] = {
      {"nothing changed", "<ESC><ENTER>", false},
      {"only the notes changed", to_notes + "Call after 5<ESC><ENTER>", false},
      {"the birth time changed", "<DOWN><TAB><C-END>6:30P<ESC><ENTER>", true},
      {"the title changed", "<END>s<ESC><ENTER>", true},
      {"saved under another name", "<TAB><C-END>MARY2<TAB><ESC><ENTER>", true},
  };
  for (const Case& c : cases) {
    Session run;
    run.save_new_mary();
    std::vector<std::string> before = lines_of("MARY.NAT");
    ASSERT_EQ(run.natal(c.keys), 0) << c.name;
    EXPECT_EQ(platform::file_exists("NATALS"), c.new_chart) << c.name;
    EXPECT_EQ(run.screen().text(23, 1, 7) == "working", c.new_chart) << c.name;
    if (c.new_chart) continue;
    std::vector<std::string> after = lines_of("MARY.NAT");
    ASSERT_EQ(after.size(), 271u) << c.name;
    EXPECT_TRUE(std::equal(after.begin() + 17, after.end(), before.begin() + 17)) << c.name;
    EXPECT_EQ(after[16], c.keys == "<ESC><ENTER>" ? "" : "Call after 5") << c.name;
  }
}

TEST(NatalFlow, AnOlderRecordAsksForThePlannerZoneAndIsRecomputed) {
  Session run;
  const std::string old_record =
      "Old Style\r\nA,E,F(R),C(SID),H(HOL91),I(9201),P(Q),S(P)\r\n500101,1200,5\r\n"
      "79.23,43.39,TORONTO\r\nN44W79\r\n79.23,43.39,TORONTO\r\n"
      "M1\r\nM2\r\nM3\r\nM4\r\nS1\r\nS2\r\nS3\r\nS4\r\nNOTE\r\n";
  test_support::write_file("MARY.NAT", old_record);

  // The question, while it waits for its answer.
  EXPECT_THROW(run.natal(""), platform::KeysExhausted);
  EXPECT_EQ(run.screen().row_utf8(21),
            " This is an old style NAT file.  What is the time zone for: TORONTO");
  EXPECT_EQ(run.screen().text(22, 1, 7), "   ==> ");

  ASSERT_EQ(run.natal("5<ENTER><ESC><ENTER>"), 0);
  EXPECT_TRUE(platform::file_exists("NATALS"));
  std::vector<std::string> record = lines_of("MARY.NAT");
  ASSERT_GT(record.size(), 48u);
  EXPECT_EQ(record[1], "A,E,F(R),C(BRAVIK),H(HOLIDAYS),I(9201),P(Q),S(P),V(1.6)");
  EXPECT_EQ(record[5], "5,79.23,43.39,TORONTO");
  EXPECT_EQ(
      std::vector<std::string>(record.begin() + 6, record.begin() + 17),
      (std::vector<std::string>{"", "", "M1", "M2", "M3", "M4", "S1", "S2", "S3", "S4", "NOTE"}));
}

TEST(NatalFlow, ARecordOfAnotherVersionIsRecomputedEvenUnchanged) {
  Session run;
  run.save_new_mary();
  std::vector<std::string> record = lines_of("MARY.NAT");
  record[1].replace(record[1].find("V(1.6)"), 6, "V(1.5)");
  ASSERT_TRUE(platform::write_lines("MARY.NAT", record));

  ASSERT_EQ(run.natal("<ESC><ENTER>"), 0);
  EXPECT_TRUE(platform::file_exists("NATALS"));
  EXPECT_EQ(lines_of("MARY.NAT")[1], kMaryDataBlock[1]);
}

TEST(NatalFlow, TheFinalPromptAsksForOneOfThreeKeys) {
  Session run;
  run.save_new_mary();
  std::string saved = test_support::read_file("MARY.NAT");

  EXPECT_THROW(run.natal("<ESC>"), platform::KeysExhausted);
  const platform::Screen& s = run.screen();
  EXPECT_EQ(s.row_utf8(25),
            " Press ENTER to save changes.   Press BACKSPACE to review.   Press ESC to quit.");
  for (int column : {14, 49, 72}) {
    EXPECT_EQ(s.text(25, column, 2), "to");
    EXPECT_EQ(platform::attribute_foreground(s.attribute_at(25, column)), 30);
  }
  EXPECT_EQ(platform::attribute_foreground(s.attribute_at(25, 2)), 14);
  EXPECT_FALSE(s.cursor_visible());

  // A letter buzzes and the prompt stays; ESC then ends without saving.
  ASSERT_EQ(run.natal("<ESC>x<ESC>"), 0);
  EXPECT_EQ(run.buzzes(), 1);
  EXPECT_EQ(test_support::read_file("MARY.NAT"), saved);

  // BACKSPACE with every field valid: back on the Title field, the values in
  // display form again.
  ASSERT_EQ(run.natal("<DOWN><TAB><C-END>5.30 pm<ESC><BS>Z<ESC><ESC>"), 0);
  EXPECT_EQ(run.screen().text(2, 11, 11), "ZMary Smith");
  EXPECT_EQ(run.screen().text(3, 30, 8), " 5:30 PM");
  EXPECT_EQ(run.buzzes(), 0);
  EXPECT_EQ(test_support::read_file("MARY.NAT"), saved);
}

TEST(NatalFlow, AFailedFullCheckBuzzesTwiceAndReturnsToTheField) {
  Session run;
  ASSERT_EQ(run.natal("Someone<ESC><ENTER><ESC><ESC>", kMarker + "NEW"), 0);
  EXPECT_EQ(run.buzzes(), 2);
  EXPECT_NE(run.screen().row_utf8(23).find(
                "The zone field is missing (or at least I don't see three fields)."),
            std::string::npos);
  EXPECT_FALSE(platform::file_exists("NEW.NAT"));
  EXPECT_FALSE(platform::file_exists("NATALS"));
}

TEST(NatalFlow, StartUpChoosesThePalette) {
  struct Case {
    const char* name;
    const char* options;  // nullptr: no options file
    bool colour_display;
    const char* answer;
    int label_colour;
  } cases[] = {
      {"colour display", "/E:\r\n", true, "", 2},
      {"monochrome by the options file", "/E:\r\n/M\r\n", true, "", 7},
      {"no options file, answer n", nullptr, true, "n<ENTER>", 7},
      {"no options file, answer y", nullptr, true, "y<ENTER>", 2},
      {"no options file, answer y on a monochrome display", nullptr, false, "y<ENTER>", 7},
  };
  for (const Case& c : cases) {
    test_support::TempDir dir;
    if (c.options) test_support::write_file("MORAVEL.OPT", c.options);
    platform::HeadlessPlatform p(std::string(c.answer) + "<ESC><ESC>");
    p.colour = c.colour_display;
    ASSERT_EQ(natal::run(p, kMarker + "MARY"), 0) << c.name;
    EXPECT_EQ(p.screen().text(2, 4, 7), " Title:") << c.name;
    EXPECT_EQ(platform::attribute_foreground(p.screen().attribute_at(2, 5)), c.label_colour)
        << c.name;
  }
}

TEST(NatalFlow, F9SwitchesThePaletteForWhatIsDrawnNext) {
  Session run;
  ASSERT_EQ(run.natal("<F9><F1><F1><ESC><ESC>"), 0);
  const platform::Screen& s = run.screen();
  EXPECT_EQ(platform::attribute_foreground(s.attribute_at(2, 5)), 2) << "labels drawn before F9";
  EXPECT_EQ(platform::attribute_background(s.attribute_at(16, 1)), 7) << "help drawn after F9";
}

TEST(NatalFlow, ASaveThatFailsShowsTheFailureScreen) {
  Session run;
  std::filesystem::create_directories("NATALS/busy");
  EXPECT_EQ(run.natal(kTypeMary + "<ENTER><ENTER>"), 1);
  EXPECT_EQ(run.screen().text(9, 2, 50), "I tried to delete file NATALS, but it didn't work!");
  EXPECT_FALSE(platform::file_exists("MARY.NAT"));
}

TEST(NatalFlow, WithoutTheMarkerTheMenuProgramIsStarted) {
  Session run;
  run.natal("<ENTER>", "MARY");
  ASSERT_EQ(run.p->launches.starts.size(), 1u);
  EXPECT_EQ(run.p->launches.starts[0].program, "MORAVEL");
  EXPECT_EQ(run.screen().text(9, 2, 31), "I tried to run program MORAVEL,");
}

}  // namespace
