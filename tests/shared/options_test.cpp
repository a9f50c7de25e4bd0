#include "shared/options.h"

#include <gtest/gtest.h>

#include "shared/planners.h"
#include "test_support.h"

using test_support::TempDir;
using test_support::write_file;

TEST(Options, Cases) {
  struct {
    const char* file;
    std::string directory;
    bool monochrome;
    std::string archiver;
    std::string archive;
  } cases[] = {
      {"/E:C:\\PLANS\\\r\n", "C:\\PLANS\\", false, "LZH", "PLANNERS"},
      {"/E:C:\\PLANS\\ /M\r\n", "C:\\PLANS\\ ", true, "LZH", "PLANNERS"},
      {"/Z:ZIP\r\n/Z:ARC\r\n", "", false, "ARC", "PLANNERS"},
      {"/m\r\n", "", false, "LZH", "PLANNERS"},
      {"/E:/A:MINE\r\n", "", false, "LZH", "MINE"},
      {"/E:\r\n", "", false, "LZH", "PLANNERS"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file("MORAVEL.OPT", c.file);
    auto o = shared::read_options();
    EXPECT_TRUE(o.file_found);
    EXPECT_EQ(o.program_directory, c.directory) << c.file;
    EXPECT_EQ(o.monochrome, c.monochrome) << c.file;
    EXPECT_EQ(o.archiver, c.archiver) << c.file;
    EXPECT_EQ(o.archive_name, c.archive) << c.file;
  }
  TempDir empty;
  auto o = shared::read_options();
  EXPECT_FALSE(o.file_found);
  EXPECT_EQ(o.archiver, "LZH");
}

TEST(Planners, Items) {
  TempDir dir;
  EXPECT_FALSE(shared::read_planners());
  write_file("PLANNERS", "MARY\r\nJOHN\r\n");
  EXPECT_EQ(*shared::read_planners(), (std::vector<std::string>{"MARY", "JOHN"}));
  write_file("PLANNERS", "MARY,JOHN\r\nMARY\r\n");
  EXPECT_EQ(*shared::read_planners(), (std::vector<std::string>{"MARY", "JOHN", "MARY"}));
  write_file("PLANNERS", "");
  EXPECT_TRUE(shared::read_planners()->empty());
}
