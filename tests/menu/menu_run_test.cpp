// The menu on the headless platform: each step starts the right program
// with the right tail (the start recorded, its effect scripted), the files
// it writes read back with the suite's own readers, and the bad inputs that
// leave the menu usable.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu/menu_program.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shared/options.h"
#include "shared/planners.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::write_file;

const std::string kMarker = "\xF7";
const std::string kSuite = "C:\\SUITE\\";

// A subject record: the data block, and the chart block when `chart`.
void write_record(
    const std::string& name, const std::string& title, bool chart = true,
    const std::string& options = "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)") {
  std::vector<std::string> lines = {title,           options,
                                    "621231,1730,5", "75.10,39.57,PHILADELPHIA, PA",
                                    "N40W75",        "5,75.10,39.57,PHILADELPHIA, PA"};
  lines.resize(17);
  if (chart)
    for (int n = 18; n <= 48; ++n) lines.push_back(" 12.5 ");
  ASSERT_TRUE(platform::write_lines(name + ".NAT", lines));
}

// One run of the menu in a fresh directory with installation options, so
// that it goes straight to the main menu.
struct Menu {
  test_support::TempDir dir;
  menu::MenuSetup setup{kSuite, {}, [](std::string_view program) { return program == "zip"; }};
  std::unique_ptr<platform::HeadlessPlatform> p;

  Menu() { write_file("MORAVEL.OPT", "/E:\r\n"); }
  int run(const std::string& keys, const std::string& tail = {}) {
    p = std::make_unique<platform::HeadlessPlatform>(keys);
    return menu::run(*p, tail, setup);
  }
  // The main menu's message line after the run (the keys stop in the menu).
  std::string outcome(const std::string& keys) {
    EXPECT_THROW(run(keys), platform::KeysExhausted);
    return p->screen().row_utf8(23);
  }
  const std::vector<platform::RecordingLauncher::Start>& runs() const { return p->launches.runs; }
};

TEST(MenuStart, TheMarkerTailEndsAtOnce) {
  // The builder hands its tail on: the waiting menu resumes, this one ends.
  for (const std::string& tail : {kMarker, kMarker + kMarker, kMarker + "MARY"}) {
    Menu m;
    EXPECT_EQ(m.run("", tail), 0) << tail;
    EXPECT_EQ(m.p->screen().row_utf8(1), "") << tail;
    EXPECT_TRUE(m.runs().empty()) << tail;
  }
  // Without the marker the main menu comes, whatever the tail.
  Menu m;
  EXPECT_EQ(m.run("<ESC>", "HELLO"), 0);
}

TEST(MenuStart, QuitLeavesAClearScreen) {
  Menu m;
  EXPECT_THROW(m.run(""), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().text(6, 22, 28), "1   Specify personal details");
  EXPECT_EQ(m.p->screen().text(1, 5, 7), "Moravel");
  EXPECT_EQ(m.run("<F1><ENTER>q"), 0);
  EXPECT_EQ(m.p->screen().row_utf8(6), "");
}

TEST(NewPlannerDirectory, CopiesWhatIsMissingAndWritesAFirstOptionsFile) {
  test_support::TempDir data;
  write_file("CITIES.DAT", "installed cities\r\n");
  write_file("BRAVIK.DBP", "installed database\r\n");
  Menu m;
  m.setup.data_directories = {"/nonexistent", data.path().string()};
  fs::create_directory("planner");
  fs::current_path("planner");
  write_file("CITIES.DAT", "the user's own cities\r\n");

  EXPECT_THROW(m.run("x<F1><ENTER>y"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(23), " This directory is set up for the suite.");
  EXPECT_EQ(test_support::read_file("CITIES.DAT"), "the user's own cities\r\n");
  EXPECT_EQ(test_support::read_file("BRAVIK.DBP"), "installed database\r\n");
  EXPECT_FALSE(fs::exists("BRAVIK.$$$"));
  shared::Options options = shared::read_options();
  EXPECT_TRUE(options.file_found);
  EXPECT_EQ(options.program_directory, kSuite);
  EXPECT_EQ(options.archive_name, "PLANNERS");
  EXPECT_EQ(options.archiver, "ZIP");
  EXPECT_EQ(options.version_text, "1.9");
  EXPECT_EQ(m.p->sounds.log, std::vector<std::string>{"beep"});  // for the x

  // Nothing left to copy and an options file: straight to the main menu.
  EXPECT_THROW(m.run(""), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().text(3, 3, 9), "Main menu");
}

TEST(NewPlannerDirectory, NoLeavesTheDirectoryAsItWas) {
  Menu m;
  fs::remove("MORAVEL.OPT");
  EXPECT_EQ(m.outcome("n"), " The directory is left as it was.");
  EXPECT_FALSE(fs::exists("MORAVEL.OPT"));
}

TEST(SpecifyPersonalDetails, StartsNatalForTheChosenOrTypedSubject) {
  Menu m;
  write_record("MARY", "Mary Smith");
  write_record("JOHN", "John Smith", false);
  // Files whose names natal would never give a record are no subjects.
  write_file("lower.NAT", "Lower\r\n");
  write_file("TWO WORD.NAT", "Two\r\n");
  fs::create_directory("DIR.NAT");
  // The list: a new subject first, then JOHN and MARY in name order.
  EXPECT_THROW(m.run("1"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(5), "  (a new subject)");
  EXPECT_EQ(m.p->screen().text(6, 3, 4), "JOHN");
  EXPECT_EQ(m.p->screen().text(6, 50, 15), "(no chart yet) ");
  EXPECT_EQ(m.p->screen().text(7, 13, 10), "Mary Smith");
  EXPECT_EQ(m.p->screen().row_utf8(8), "");

  struct Case {
    std::string keys, tail;
  } cases[] = {
      {"1<DOWN><DOWN><ENTER>", kMarker + "MARY"},
      {"1<ENTER>pete<ENTER>", kMarker + "PETE"},
      {"<DOWN><DOWN><UP><UP><ENTER><ENTER>ann<ENTER>", kMarker + "ANN"},
  };
  for (const auto& c : cases) {
    m.outcome(c.keys);
    ASSERT_EQ(m.runs().size(), 1u) << c.keys;
    EXPECT_EQ(m.runs()[0].program, kSuite + "natal");
    EXPECT_EQ(m.runs()[0].tail, c.tail) << c.keys;
  }
}

TEST(SpecifyPersonalDetails, ANameThatIsNoDosBaseNameIsRefused) {
  Menu m;
  for (const std::string name : {"TOOLONGNAME", "MARY.NAT", "..\\X", "CON", "A B"}) {
    EXPECT_THROW(m.run("1<ENTER>" + name + "<ENTER>"), platform::KeysExhausted);
    EXPECT_TRUE(m.runs().empty()) << name;
    EXPECT_NE(m.p->screen().row_utf8(23).find("is no name for a record"), std::string::npos)
        << name << ": " << m.p->screen().row_utf8(23);
  }
}

TEST(SpecifyPersonalDetails, TheOutcomeSaysHowNatalEnded) {
  Menu m;
  struct Case {
    int status;
    bool saves;
    std::string outcome;
  } cases[] = {
      {0, true, " Specify personal details ended normally: MARY.NAT is saved."},
      {0, false, " Specify personal details was cancelled: MARY.NAT is as it was."},
      {1, false, " Specify personal details failed with exit status 1."},
      {platform::Launcher::kNotStarted, false,
       " No program natal in C:\\SUITE\\ (the program directory)."},
  };
  for (const auto& c : cases) {
    fs::remove("MARY.NAT");
    m.p = nullptr;
    auto keys = "1<ENTER>MARY<ENTER>";
    m.p = std::make_unique<platform::HeadlessPlatform>(keys);
    m.p->launches.on_run = [&](const std::string&, const std::string&) {
      if (c.saves) write_record("MARY", "Mary Smith");
      return c.status;
    };
    EXPECT_THROW(menu::run(*m.p, "", m.setup), platform::KeysExhausted);
    EXPECT_EQ(m.p->screen().row_utf8(23), c.outcome);
  }
}

TEST(ComputePlanetLocations, WritesThePlannersListAndStartsMotions) {
  Menu m;
  for (const std::string name : {"ANN", "JOHN", "MARY"}) write_record(name, name + " Smith");
  // The last run's list marks JOHN; PETE has no record here.
  write_file("PLANNERS", "JOHN\r\nPETE\r\n");
  EXPECT_THROW(m.run("2"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().text(6, 3, 8), "[\xFB] JOHN");
  EXPECT_EQ(m.p->screen().text(5, 3, 7), "[ ] ANN");
  EXPECT_EQ(m.p->screen().row_utf8(22), "  1 chosen (at most 99)");
  EXPECT_EQ(m.p->screen().row_utf8(23), " PLANNERS names subjects without a record here: PETE.");

  m.p = std::make_unique<platform::HeadlessPlatform>("2<DOWN><DOWN> <ENTER>");
  m.p->launches.on_run = [](const std::string&, const std::string&) {
    write_file("JOHN.PLN", "");
    write_file("MARY.PLN", "");
    return 0;
  };
  EXPECT_THROW(menu::run(*m.p, "", m.setup), platform::KeysExhausted);
  ASSERT_EQ(m.runs().size(), 1u);
  EXPECT_EQ(m.runs()[0].program, kSuite + "motions");
  EXPECT_EQ(m.runs()[0].tail, kMarker);
  EXPECT_EQ(shared::read_planners(), (std::vector<std::string>{"JOHN", "MARY"}));
  EXPECT_EQ(test_support::read_file("PLANNERS"), "JOHN\r\nMARY\r\n");
  EXPECT_EQ(m.p->screen().row_utf8(23),
            " Compute planet locations ended normally: 2 planner(s) computed.");

  // Cancelled: no new planner transit files.
  EXPECT_EQ(m.outcome("2<ENTER>"), " Compute planet locations was cancelled.");
}

TEST(ComputePlanetLocations, RefusesWhatMotionsCannotCompute) {
  Menu m;
  EXPECT_EQ(m.outcome("2"),
            " There are no subject records here: run `Specify personal details' first.");
  write_record("JOHN", "John", false);
  write_record("MARY", "Mary", true, "A,E,C(BRAVIK),H(HOLIDAYS),P(Y),S(B),V(1.6)");
  struct Case {
    std::string keys, message;
  } cases[] = {
      {"2<ENTER>", " Mark the subjects of this run with SPACE, then press ENTER."},
      {"2 <ENTER>", " JOHN has no chart yet: run `Specify personal details' for it first."},
      {"2<DOWN> <ENTER>", " MARY has no use date: run `Specify personal details' for it first."},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(m.run(c.keys), platform::KeysExhausted);
    EXPECT_EQ(m.p->screen().row_utf8(23), c.message) << c.keys;
    EXPECT_TRUE(m.runs().empty());
    EXPECT_FALSE(fs::exists("PLANNERS"));
  }
  // A planners list that cannot be written starts nothing.
  write_record("JOHN", "John");
  fs::create_directories("PLANNERS/x");
  EXPECT_EQ(m.outcome("2 <ENTER>"),
            " I could not write the file PLANNERS, so nothing was computed.");
  EXPECT_TRUE(m.runs().empty());
}

TEST(ComputePlanetLocations, AtMost99SubjectsInOneRun) {
  Menu m;
  std::string planners;
  for (int i = 0; i < 100; ++i) {
    std::string name = "S" + std::to_string(100 + i);
    write_record(name, name);
    planners += name + "\r\n";
  }
  write_file("PLANNERS", planners);
  // The list marks the first 99; the 100th cannot be marked.
  EXPECT_THROW(m.run("2<END> "), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(22), "  99 chosen (at most 99)");
  EXPECT_EQ(m.p->screen().row_utf8(23), " At most 99 subjects can be chosen for one run.");
  // The list has scrolled to its end: the last subject on the last row.
  EXPECT_EQ(m.p->screen().text(21, 3, 8), "[ ] S199");
  EXPECT_EQ(m.outcome("2<END><UP> <DOWN> <ENTER>"), " Compute planet locations was cancelled.");
  auto written = shared::read_planners();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size(), 99u);
  EXPECT_EQ(written->back(), "S199");
}

TEST(BuildThePlannerFile, StartsTheBuilderForTheComputedPlanners) {
  Menu m;
  EXPECT_EQ(m.outcome("3"), " No subjects are chosen yet: run `Compute planet locations' first.");
  write_file("PLANNERS", "MARY\r\nJOHN\r\n");
  write_file("MARY.PLN", "");
  EXPECT_EQ(m.outcome("3"), " Missing JOHN.PLN: run `Compute planet locations' first.");
  EXPECT_TRUE(m.runs().empty());
  write_file("JOHN.PLN", "");

  m.p = std::make_unique<platform::HeadlessPlatform>("3");
  m.p->launches.on_run = [](const std::string&, const std::string&) {
    fs::remove("MARY.PLN");
    fs::remove("JOHN.PLN");
    return 0;
  };
  EXPECT_THROW(menu::run(*m.p, "", m.setup), platform::KeysExhausted);
  ASSERT_EQ(m.runs().size(), 1u);
  EXPECT_EQ(m.runs()[0].program, kSuite + "builder");
  EXPECT_EQ(m.runs()[0].tail, kMarker);
  EXPECT_EQ(m.p->screen().row_utf8(23), " Build the Moravel planner file ended normally.");
}

TEST(PrintAPlanner, StartsThePrintProgramOrSaysItIsMissing) {
  Menu m;
  write_file("MORAVEL.OPT", "/E:\\opt\\moravel\\\r\n");
  write_record("MARY", "Mary Smith");
  m.p = std::make_unique<platform::HeadlessPlatform>("4<ENTER>");
  m.p->launches.run_status = platform::Launcher::kNotStarted;
  EXPECT_THROW(menu::run(*m.p, "", m.setup), platform::KeysExhausted);
  ASSERT_EQ(m.runs().size(), 1u);
  EXPECT_EQ(m.runs()[0].program, "\\opt\\moravel\\planprint");
  EXPECT_EQ(m.runs()[0].tail, "MARY");
  EXPECT_EQ(m.p->screen().row_utf8(23),
            " No program planprint in \\opt\\moravel\\ (the program directory).");
  // The menu goes on: the main menu takes the next step.
  EXPECT_EQ(m.p->screen().text(3, 3, 9), "Main menu");
  EXPECT_EQ(m.outcome("4<ENTER>"), " Print a planner ended normally.");
}

TEST(InstallationOptions, SavesWhatTheReadersExpectAndKeepsUnknownOptions) {
  Menu m;
  write_file("MORAVEL.OPT", "/E:C:\\OLD\\\r\n/Q:7\r\n/Z:ZIP /X:1\r\n");
  // Directory typed Unix style, monochrome on, archive name, ZIP -> ARC.
  std::string keys =
      "5<ENTER>/usr/local/bin<ENTER><DOWN><ENTER><DOWN><ENTER>plans91<ENTER><DOWN><ENTER><F2>";
  EXPECT_EQ(m.outcome(keys), " The installation options are saved in MORAVEL.OPT.");
  shared::Options o = shared::read_options();
  EXPECT_EQ(o.program_directory, "\\usr\\local\\bin\\");
  EXPECT_TRUE(o.monochrome);
  EXPECT_EQ(o.archive_name, "PLANS91");
  EXPECT_EQ(o.archiver, "ARC");
  EXPECT_EQ(o.version_text, "1.9");
  EXPECT_EQ(test_support::read_file("MORAVEL.OPT"),
            "/E:\\usr\\local\\bin\\\r\n/M\r\n/A:PLANS91\r\n/Z:ARC\r\n/V:1.9\r\n/Q:7\r\n/X:1\r\n");

  // The screen shows which archivers are installed; ESC saves nothing.
  EXPECT_EQ(m.outcome("5<ESC>"), " The installation options are as they were.");
  EXPECT_THROW(m.run("5"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().text(12, 32, 30), "ARC      (installed here: ZIP)");
  EXPECT_EQ(m.p->screen().row_utf8(16), "   Kept as they are: /Q:7  /X:1");
}

TEST(InstallationOptions, BadInputsLoseNothing) {
  Menu m;
  write_file("MORAVEL.OPT", "/A:KEEP\r\n");
  // An archive name that is no DOS base name is refused.
  EXPECT_THROW(m.run("5<DOWN><DOWN><ENTER>A.B<ENTER>"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(23),
            " An archive name is 1 to 8 letters, digits, _ - or $; it is left as it was.");
  EXPECT_EQ(m.p->screen().text(10, 32, 4), "KEEP");

  // A failed write leaves the old file whole.
  fs::create_directory("MORAVEL.$$$");
  fs::create_directory("MORAVEL.$$$/x");
  EXPECT_THROW(m.run("5<DOWN><ENTER><F2>"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(23), " I could not write MORAVEL.OPT; the file is as it was.");
  EXPECT_EQ(test_support::read_file("MORAVEL.OPT"), "/A:KEEP\r\n");
  fs::remove_all("MORAVEL.$$$");

  // An options file that cannot be read: the defaults, and a clear word.
  fs::remove("MORAVEL.OPT");
  fs::create_directory("MORAVEL.OPT");
  EXPECT_EQ(m.outcome(""), " MORAVEL.OPT cannot be read: see `Installation options'.");
  EXPECT_THROW(m.run("5"), platform::KeysExhausted);
  EXPECT_EQ(m.p->screen().row_utf8(23),
            " MORAVEL.OPT cannot be read: the defaults are shown; F2 writes a new file.");
  EXPECT_EQ(m.p->screen().text(10, 32, 8), "PLANNERS");
}

}  // namespace
