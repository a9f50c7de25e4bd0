/*
 * Checks how finished planner files go into an archive through an external archiver: the command
 * lines for each kind, how a listing line is matched to a file, and the move itself. The first two
 * tests are tables without any files. The others work in a temporary directory on a
 * HeadlessPlatform, which either runs the commands for real or hands back a fixed result. A move
 * succeeds only when the add reports success and a listing made afterwards names the file, and
 * only then is the loose copy deleted.
 */
#include "builder/archive.h"

#include <gtest/gtest.h>

#include "../test_support.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace {

TEST(Archive, CommandsOfEachKind) {
  struct Case {
    const char* kind;
    const char* name;
    const char* add;
    const char* list;
  } cases[] = {
      {"ZIP", "PLANNERS", "zip -q -j PLANNERS.ZIP", "unzip -Z1 PLANNERS.ZIP"},
      {"ARC", "PLANNERS", "arc a PLANNERS", "arc l PLANNERS"},
      {"LZH", "PL", "lha a PL.LZH", "lha l PL.LZH"},
      {"ZOO", "PLANNERS", "zoo a PLANNERS", "zoo l PLANNERS"},
      {"NONE", "PLANNERS", "", ""},
      {"ZIP", "A;RM -R", "", ""},  // no DOS base name: no command at all
      {"ZIP", "..", "", ""},
  };
  // An empty argument list joins to the empty string, which is what the table holds where no
  // command is expected.
  auto joined = [](const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
    return line;
  };
  for (const Case& c : cases) {
    auto commands = builder::archiver_commands(c.kind, c.name);
    EXPECT_EQ(commands ? joined(commands->add) : "", c.add) << c.kind << " " << c.name;
    EXPECT_EQ(commands ? joined(commands->list) : "", c.list) << c.kind << " " << c.name;
  }
}

TEST(Archive, ListingLinesNameFilesAsWholeNames) {
  struct Case {
    const char* line;
    bool names;
  } cases[] = {
      {"MARY.B07", true},
      {"mary.b07", true},
      {"  1234  02-01-91  MARY.B07  stored", true},
      {"some/dir/MARY.B07", true},
      {"dir\\MARY.B07\r", true},
      {"ROSEMARY.B07", false},
      {"MARY.B071", false},
      {"MARY.B0", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(builder::line_names_file(c.line, "MARY.B07"), c.names) << c.line;
}

// The real archiver: finished files end up in PLANNERS.ZIP and their loose
// copies are deleted; a failing archiver keeps them.
TEST(Archive, MovesIntoARealZipArchive) {
  test_support::TempDir dir;
  platform::HeadlessPlatform p;
  p.launches.run_commands = true;
  builder::Archive archive(p, "ZIP", "PLANNERS");
  archive.refresh_listing();  // no archive yet: an empty listing
  EXPECT_FALSE(archive.is_listed("MARY.B07"));
  test_support::write_file("MARY.B07", "pages\r\n");
  ASSERT_TRUE(archive.move("MARY.B07"));
  EXPECT_FALSE(platform::file_exists("MARY.B07"));
  EXPECT_FALSE(platform::file_exists("PLANNERS.CHK"));
  EXPECT_TRUE(archive.is_listed("MARY.B07"));  // a move of this run counts
  // The first of the three is the listing that refresh_listing asked for, though no archive
  // existed yet. The other two come from move: the add, then the listing that proves it.
  ASSERT_EQ(p.launches.commands.size(), 3u);
  EXPECT_EQ(p.launches.commands[1], "zip -q -j PLANNERS.ZIP MARY.B07");
  EXPECT_EQ(p.launches.commands[2], "unzip -Z1 PLANNERS.ZIP MARY.B07 > PLANNERS.CHK");

  // A new run sees the archive's contents in its start listing.
  builder::Archive next_run(p, "ZIP", "PLANNERS");
  // The new object knows nothing of the moves made through the first one, so the name has to come
  // from the listing it reads here.
  next_run.refresh_listing();
  EXPECT_TRUE(next_run.is_listed("MARY.B07"));
  EXPECT_FALSE(next_run.is_listed("ROSEMARY.B07"));
  EXPECT_TRUE(platform::file_exists("PLANNERS.DIR"));
  next_run.delete_listing();
  EXPECT_FALSE(platform::file_exists("PLANNERS.DIR"));
}

TEST(Archive, AFailingArchiverKeepsTheFile) {
  test_support::TempDir dir;
  platform::HeadlessPlatform p;
  test_support::write_file("MARY.B07", "pages\r\n");
  struct Case {
    const char* what;
    std::string kind;
    int status;
    bool runs;
  } cases[] = {
      {"the add exits with a failure", "ZIP", 12, false},
      {"an archiver that is not installed", "ZOO", 0, true},
      {"a kind the suite does not know", "NONE", 0, false},
  };
  // All rows share one MARY.B07, because every row has to leave it in place for the next.
  for (const Case& c : cases) {
    p.launches.run_commands = c.runs;
    p.launches.command_result = {c.status, ""};
    builder::Archive archive(p, c.kind, "PLANNERS");
    EXPECT_FALSE(archive.move("MARY.B07")) << c.what;
    EXPECT_TRUE(platform::file_exists("MARY.B07")) << c.what;
  }
  // A listing that only echoes the name in a complaint does not count.
  p.launches.run_commands = false;
  // Status 0 lets the add pass, so the verdict rests on the listing alone. No command runs, so
  // PLANNERS.CHK is written by hand; its ROSEMARY.B07 contains MARY.B07 but is another name.
  p.launches.command_result = {0, ""};
  test_support::write_file("PLANNERS.CHK", "caution: ROSEMARY.B07 not matched\r\n");
  builder::Archive archive(p, "ZIP", "PLANNERS");
  EXPECT_FALSE(archive.move("MARY.B07"));
  EXPECT_TRUE(platform::file_exists("MARY.B07"));
}

}  // namespace
