// Whole builder runs over a planner directory, with the real ZIP archiver.
#include <gtest/gtest.h>

#include "../test_support.h"
#include "builder/builder_program.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "run_fixture.h"

namespace {

using run_fixture::kMarker;

// The bytes of a file inside PLANNERS.ZIP; empty when it is not there.
std::string archived(const std::string& name) {
  // unzip -p sends the member's bytes to standard output, which is caught in OUT.TMP. A failed
  // command gives the empty string, so a missing member and an empty one look the same to the
  // caller.
  platform::CommandResult r =
      platform::run_command({"unzip", "-p", "PLANNERS.ZIP", name}, "OUT.TMP");
  std::string bytes = r.status == 0 ? test_support::read_file("OUT.TMP") : std::string();
  platform::delete_file("OUT.TMP");
  return bytes;
}

using run_fixture::screen_shows;

// Each test starts from its own directory with two planners and two months of days. The directory
// is a member, so it exists before SetUp writes the files into it. A test may rewrite PLANNERS to
// build for one planner only.
class BuilderEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    run_fixture::write_planner_directory();
    // July and August 1991; MARY wants the report and the planner files,
    // JOHN (no ",F(") the planner files only.
    std::vector<std::string> days = run_fixture::month_of_days(91, 7, 31);
    std::vector<std::string> august = run_fixture::month_of_days(91, 8, 31);
    days.insert(days.end(), august.begin(), august.end());
    run_fixture::write_subject("MARY", "A,F(R2),I(9107)");
    run_fixture::write_transits("MARY", days);
    run_fixture::write_subject("JOHN", "I(9107)");
    run_fixture::write_transits("JOHN", days);
    platform::write_lines("PLANNERS", {"MARY", "JOHN"});
  }
  // Runs the builder with the keys; its exit status.
  int run(const std::string& keys) {
    platform::HeadlessPlatform p(keys);
    p.launches.run_commands = true;
    p.launches.start_succeeds = true;
    int status = builder::run(p, kMarker);
    // The platform ends with this call, so its screen is copied for the checks that follow.
    last_screen_ = p.screen();
    return status;
  }
  test_support::TempDir dir_;
  platform::Screen last_screen_;
};

TEST_F(BuilderEndToEnd, ReportAndPlannerFilesOfTwoPlanners) {
  EXPECT_EQ(run(""), 0);
  for (const char* name : {"MARY.B00", "MARY.B07", "MARY.B08", "JOHN.B07", "JOHN.B08"}) {
    std::string bytes = archived(name);
    EXPECT_FALSE(bytes.empty()) << name;
    // The size has to be a multiple of 74 * 52 = 3848 bytes. An empty result would pass this too,
    // hence the check for emptiness before it.
    EXPECT_EQ(bytes.size() % (74 * 52), 0u) << name;
    EXPECT_FALSE(platform::file_exists(name)) << name;
  }
  EXPECT_TRUE(archived("JOHN.B00").empty());
  EXPECT_FALSE(platform::file_exists("MARY.PLN"));
  EXPECT_FALSE(platform::file_exists("JOHN.PLN"));
  EXPECT_FALSE(platform::file_exists("PLANNERS.DIR"));
}

TEST_F(BuilderEndToEnd, DecliningARebuildLeavesThatMonthAlone) {
  test_support::write_file("JOHN.B07", "the old July\r\n");
  platform::write_lines("PLANNERS", {"JOHN"});
  // One key is enough: only July has an old file, so August is built without a question.
  EXPECT_EQ(run("n"), 0);
  EXPECT_TRUE(screen_shows(last_screen_,
                           "File JOHN.B07 already exists.  Do you want to rebuild it? (y/n)  n"));
  EXPECT_EQ(test_support::read_file("JOHN.B07"), "the old July\r\n");
  EXPECT_TRUE(archived("JOHN.B07").empty());
  EXPECT_FALSE(archived("JOHN.B08").empty());
}

TEST_F(BuilderEndToEnd, ANameOnlyInTheArchiveStillAsks) {
  platform::write_lines("PLANNERS", {"JOHN"});
  ASSERT_EQ(run(""), 0);
  const std::string july = archived("JOHN.B07");
  ASSERT_FALSE(july.empty());
  // The first run deleted JOHN.PLN when it was done with the planner, so the second needs a new
  // one. It holds July alone, so the single y answers the only question.
  run_fixture::write_transits("JOHN", run_fixture::month_of_days(91, 7, 31));
  // Answered y: rebuilt; the question came from the archive's listing.
  EXPECT_EQ(run("y"), 0);
  EXPECT_TRUE(screen_shows(last_screen_, "File JOHN.B07 already exists."));
  EXPECT_EQ(archived("JOHN.B07"), july);
}

TEST_F(BuilderEndToEnd, EscapeThenYesDeletesTheFileInProgress) {
  platform::write_lines("PLANNERS", {"JOHN"});
  test_support::write_file("JOHN.B07", "the old July\r\n");
  // The first y accepts the rebuild, the escape interrupts it, and the second y with enter
  // confirms the end.
  EXPECT_EQ(run("y<ESC>y<ENTER>"), 0);
  EXPECT_FALSE(platform::file_exists("JOHN.B07"));
  EXPECT_TRUE(archived("JOHN.B07").empty());
  EXPECT_TRUE(archived("JOHN.B08").empty());  // the run ended there
  EXPECT_TRUE(platform::file_exists("JOHN.PLN"));
}

TEST_F(BuilderEndToEnd, EscapeThenNoGoesOnUnchanged) {
  platform::write_lines("PLANNERS", {"JOHN"});
  ASSERT_EQ(run(""), 0);
  const std::string july = archived("JOHN.B07"), august = archived("JOHN.B08");
  // With the archive left in place its listing would name JOHN.B08 too, and August would ask a
  // question for which there is no key.
  platform::delete_file("PLANNERS.ZIP");
  run_fixture::write_transits("JOHN", [] {
    auto days = run_fixture::month_of_days(91, 7, 31);
    auto more = run_fixture::month_of_days(91, 8, 31);
    days.insert(days.end(), more.begin(), more.end());
    return days;
  }());
  // The loose file brings up the rebuild question that takes the first y.
  test_support::write_file("JOHN.B07", "the old July\r\n");
  EXPECT_EQ(run("y<ESC>n<ENTER>"), 0);
  // An interrupted and resumed run has to give the same bytes as the undisturbed first one.
  EXPECT_EQ(archived("JOHN.B07"), july);
  EXPECT_EQ(archived("JOHN.B08"), august);
}

}  // namespace
