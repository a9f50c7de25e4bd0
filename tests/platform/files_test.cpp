#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "test_support.h"

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;

TEST(Files, LinesWithCrLfAndBareLf) {
  TempDir dir;
  write_file("A", "one\r\ntwo\nthree");
  auto lines = platform::read_lines("A");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
  // A lone CR ends a line as well, also before a CR LF.
  write_file("A", "one\rtwo\r\r\nthree\r");
  EXPECT_EQ(platform::read_lines("A"), (std::vector<std::string>{"one", "two", "", "three"}));
  ASSERT_TRUE(platform::write_lines("B", {"x", "", "y"}));
  EXPECT_EQ(read_file("B"), "x\r\n\r\ny\r\n");
  ASSERT_TRUE(platform::append_lines("B", {"z"}));
  EXPECT_EQ(platform::read_lines("B")->size(), 4u);
  // A last line without its line end keeps its text whole.
  write_file("C", "open");
  ASSERT_TRUE(platform::append_lines("C", {"next"}));
  EXPECT_EQ(read_file("C"), "open\r\nnext\r\n");
  EXPECT_FALSE(platform::read_lines("MISSING"));
  // A pipe would wait for a writer for ever, a device might never end.
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  EXPECT_FALSE(platform::read_lines("PIPE"));
  std::filesystem::create_symlink("/dev/zero", "ZEROS");
  EXPECT_FALSE(platform::read_lines("ZEROS"));
  EXPECT_TRUE(platform::delete_file("B"));
  EXPECT_FALSE(platform::file_exists("B"));
}

// A disk that fills up during an append (here: a file size limit a few bytes
// past the file) must not leave half a line at the end of the file.
TEST(Files, AppendThatFailsHalfwayTakesItsPartBack) {
  TempDir dir;
  const std::string before = "40N34 75W10 5     PHILADELPHIA, PA\r\nno line end";
  write_file("CITIES.DAT", before);
  rlimit old_limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  limit.rlim_cur = before.size() + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool appended = platform::append_lines("CITIES.DAT", {"41N00 76W00 5     A NEW PLACE"});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(appended);
  EXPECT_EQ(read_file("CITIES.DAT"), before);
}

TEST(Files, ItemsByTheListRules) {
  TempDir dir;
  write_file("L", "  MARY ,JOHN\r\n\"A, B\"  rest,C\r\n910407,Daylight time, begins\r\n");
  platform::TextReader r("L");
  std::vector<std::string> items;
  for (int i = 0; i < 4; ++i) items.push_back(r.read_item());
  EXPECT_EQ(items, (std::vector<std::string>{"MARY", "JOHN", "A, B", "C"}));
  EXPECT_EQ(r.read_item(), "910407");
  EXPECT_EQ(r.read_rest_of_line(), "Daylight time, begins");
  EXPECT_TRUE(r.eof());

  // A directory of the list's name is no list to read.
  std::filesystem::create_directory("PLANNERS");
  EXPECT_FALSE(platform::TextReader().open("PLANNERS"));
}

TEST(Files, FixedLengthRecords) {
  TempDir dir;
  platform::RecordFile f;
  ASSERT_TRUE(f.open("R", 4, true));
  ASSERT_TRUE(f.write(2, "abcdef"));
  ASSERT_TRUE(f.write(1, "x"));
  EXPECT_EQ(f.count(), 2u);
  EXPECT_EQ(f.read(1), "x   ");
  EXPECT_EQ(f.read(2), "abcd");
  EXPECT_EQ(f.read(3), std::nullopt);
}

TEST(Files, DosBaseNames) {
  struct {
    const char* name;
    bool ok;
  } cases[] = {{"MARY", true},  {"A_B-C$1", true}, {"", false},     {"TOOLONGNM", false},
               {"../X", false}, {"A.B", false},    {"CON", false},  {"lpt1", false},
               {"COM5", true},  {"A B", false},    {"/etc", false}, {"NUL", false}};
  for (const auto& c : cases) EXPECT_EQ(platform::is_dos_base_name(c.name), c.ok) << c.name;
}
