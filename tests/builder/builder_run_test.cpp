/*
 * Runs the whole builder on a HeadlessPlatform and checks its outer course: how it starts, how it
 * ends and what it leaves on disk. The command tail decides first: without the marker the builder
 * only starts MORAVEL with the tail it was given, and with one marker it reads PLANNERS and works
 * through the names. Results are read from the exit status, the screen, the logged commands,
 * starts and beeps, and the files. A failure or stop gives status 1 but still passes through the
 * end sequence, which starts the next program.
 */
#include <gtest/gtest.h>

#include "../test_support.h"
#include "builder/builder_program.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "run_fixture.h"

namespace {

using run_fixture::kMarker;

// Takes the full width from column 1, so an untouched row is 80 blanks and text printed at the
// left edge is found at position 0.
std::string screen_row(const platform::Screen& s, int row) {
  return s.text(row, 1, platform::kCols);
}

using run_fixture::screen_shows;

TEST(BuilderStart, WithoutTheMarkerOrWithTwo) {
  test_support::TempDir dir;
  platform::HeadlessPlatform by_hand;
  by_hand.launches.start_succeeds = true;
  EXPECT_EQ(builder::run(by_hand, "MARY"), 0);
  ASSERT_EQ(by_hand.launches.starts.size(), 1u);
  EXPECT_EQ(by_hand.launches.starts[0].program, "MORAVEL");
  EXPECT_EQ(by_hand.launches.starts[0].tail, "MARY");
  EXPECT_TRUE(screen_shows(by_hand.screen(), "please wait..."));
  // The archiver is not asked for a listing on this path.
  EXPECT_TRUE(by_hand.launches.commands.empty());

  platform::HeadlessPlatform doubled;
  // With the marker twice the builder returns 0 at once: it starts nothing and leaves the whole
  // screen blank.
  EXPECT_EQ(builder::run(doubled, kMarker + kMarker), 0);
  EXPECT_TRUE(doubled.launches.starts.empty());
  EXPECT_FALSE(screen_shows(doubled.screen(), "please wait..."));
  for (int row = 1; row <= platform::kRows; ++row)
    EXPECT_EQ(screen_row(doubled.screen(), row), std::string(80, ' '));
}

TEST(BuilderRun, AnEmptyPlannersListGoesStraightToTheEnd) {
  test_support::TempDir dir;
  // The options show up again in the results below: /Z and /A make the archive MYPLANS.ZIP, and /E
  // is put in front of the program name in the start.
  run_fixture::write_planner_directory("/E:C:\\PLANS\\\r\n/Z:ZIP\r\n/A:MYPLANS\r\n");
  platform::write_lines("PLANNERS", {});
  platform::HeadlessPlatform p;
  p.launches.start_succeeds = true;
  EXPECT_EQ(builder::run(p, kMarker), 0);
  // The start listing is the only command, since without planners there is no file to move.
  ASSERT_EQ(p.launches.commands.size(), 1u);
  EXPECT_EQ(p.launches.commands[0], "unzip -Z1 MYPLANS.ZIP > PLANNERS.DIR");
  EXPECT_FALSE(platform::file_exists("PLANNERS.DIR"));
  EXPECT_EQ(p.sounds.log, (std::vector<std::string>{"beep", "beep"}));
  ASSERT_EQ(p.launches.starts.size(), 1u);
  EXPECT_EQ(p.launches.starts[0].program, "C:\\PLANS\\MORAVEL");
  EXPECT_EQ(p.launches.starts[0].tail, kMarker);  // the builder's own tail
  EXPECT_EQ(p.screen().text(1, 5, 38), "Moravel Personal Planner   version 1.9");
}

// Each input that cannot be read ends the run with its own failure text,
// and nothing of the planner is lost: its transit file stays.
TEST(BuilderRun, FailureTexts) {
  // Each row spoils one thing in a directory that is otherwise complete. In the holidays row the
  // name \"..\" and the ending .DAT together give the \"...DAT\" of the message; the device name
  // is listed as con and reported as CON.
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* planner;
    const char* text;
  } cases[] = {
      {"no planners list", [] { platform::delete_file("PLANNERS"); }, "MARY",
       "read the PLANNERS file"},
      {"no subject record", [] { platform::delete_file("MARY.NAT"); }, "MARY",
       "read the MARY.NAT natal file"},
      {"no database", [] { platform::delete_file("SID.DBS"); }, "MARY", "read the SID database"},
      {"a named database", [] { run_fixture::write_subject("MARY", "C(OTHER)"); }, "MARY",
       "read the OTHER database"},
      {"no transit file", [] { platform::delete_file("MARY.PLN"); }, "MARY",
       "read the MARY.PLN natal file"},
      {"no holidays file", [] { platform::delete_file("HOLIDAYS.DAT"); }, "MARY",
       "read the HOLIDAYS.DAT holidays file"},
      {"a holidays name that is no file name", [] { run_fixture::write_subject("MARY", "H(..)"); },
       "MARY", "read the ...DAT holidays file"},
      {"a planner name that is no file name", [] {}, "..\\X",
       "use the planner name ..\\X as a file name"},
      {"a device name", [] {}, "con", "use the planner name CON as a file name"},
      {"a damaged transit file",
       [] {
         // The day line is well formed but the line after it is no record; the message is the same
         // as for a missing transit file.
         run_fixture::write_transits("MARY", {"910701", "garbage"});
       },
       "MARY", "read the MARY.PLN natal file"},
  };
  for (const Case& c : cases) {
    test_support::TempDir dir;
    run_fixture::write_planner_directory();
    run_fixture::write_subject("MARY", "A");
    run_fixture::write_transits("MARY", {"910701", " 600, 720, 840,lsr"});
    platform::write_lines("PLANNERS", {c.planner});
    // Has to come after the writes above, since it deletes or overwrites what they made.
    c.damage();
    platform::HeadlessPlatform p("<ENTER>");
    p.launches.start_succeeds = true;
    EXPECT_EQ(builder::run(p, kMarker), 1) << c.what;
    EXPECT_TRUE(screen_shows(p.screen(), "I tried to " + std::string(c.text) + " but it failed!"))
        << c.what;
    EXPECT_EQ(p.launches.starts.size(), 1u) << c.what;  // the end sequence runs
    // That row deletes MARY.PLN itself, so there is nothing left to keep.
    if (std::string(c.what) != "no transit file") {
      EXPECT_TRUE(platform::file_exists("MARY.PLN")) << c.what;
    }
  }
}

TEST(BuilderRun, ThePlannersTransitFileGoesAfterItsPlanner) {
  test_support::TempDir dir;
  run_fixture::write_planner_directory();
  run_fixture::write_subject("MARY", "A");
  run_fixture::write_transits("MARY", {"910701", " 600, 720, 840,lsr"});
  // The lower case name still leads to MARY.NAT and MARY.PLN.
  platform::write_lines("PLANNERS", {"mary"});
  platform::HeadlessPlatform p;
  p.launches.start_succeeds = true;
  p.launches.run_commands = true;
  EXPECT_EQ(builder::run(p, kMarker), 0);
  EXPECT_FALSE(platform::file_exists("MARY.PLN"));
  EXPECT_TRUE(platform::file_exists("MARY.NAT"));
}

TEST(BuilderRun, TheDaylightWarningOncePerPlanner) {
  test_support::TempDir dir;
  run_fixture::write_planner_directory();
  // Replaces the fixture's holidays with a list that has no daylight saving dates, which is what
  // brings up the warning.
  platform::write_lines("HOLIDAYS.DAT", {"910704,Independence Day"});
  // Both passes, but no day of the 1st: only the report is built, so the
  // screen still holds all that the run printed.
  run_fixture::write_subject("MARY", "A,F(R2),I(9107)");
  run_fixture::write_transits("MARY", {"910702", " 600, 720, 840,lsr"});
  platform::write_lines("PLANNERS", {"MARY"});
  platform::HeadlessPlatform p;
  p.launches.start_succeeds = true;
  p.launches.run_commands = true;
  EXPECT_EQ(builder::run(p, kMarker), 0);
  int warnings = 0;
  // Counts the rows that begin with the warning. A count of 2 would mean that the report pass and
  // the planner pass each printed it.
  for (int row = 3; row <= 23; ++row)
    if (screen_row(p.screen(), row)
            .find("Warning!  Holiday file doesn't contain required daylight "
                  "savings time dates.") == 0)
      ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace

namespace {

// A transit file that does not begin with a day: the message between two
// beeps, and the run ends through the end sequence.
TEST(BuilderRun, AStopConditionEndsTheRun) {
  test_support::TempDir dir;
  run_fixture::write_planner_directory();
  run_fixture::write_subject("MARY", "A");
  run_fixture::write_transits("MARY", {" 600, 720, 840,lsr", "910701"});
  platform::write_lines("PLANNERS", {"MARY"});
  platform::HeadlessPlatform p;
  p.launches.start_succeeds = true;
  EXPECT_EQ(builder::run(p, kMarker), 1);
  EXPECT_TRUE(screen_shows(p.screen(), "INVALID SEQUENCE FOR TRANSIT TIMES"));
  // Two beeps belong to the message and two to the end sequence; the run over an empty list logs
  // just the latter two.
  EXPECT_EQ(p.sounds.log, (std::vector<std::string>{"beep", "beep", "beep", "beep"}));
  EXPECT_EQ(p.launches.starts.size(), 1u);
  // A transit file is deleted only once its planner is done, so a stopped run leaves it for
  // another try.
  EXPECT_TRUE(platform::file_exists("MARY.PLN"));
}

}  // namespace
