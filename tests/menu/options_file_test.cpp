// MORAVEL.OPT as the menu writes it, read back with the suite's reader.

#include "menu/options_file.h"

#include <gtest/gtest.h>

#include "shared/options.h"
#include "test_support.h"

namespace {

TEST(OptionsFile, ProgramDirectoryInDosStyle) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"/usr/local/bin", "\\usr\\local\\bin\\"},
      {"C:\\PLANS\\", "C:\\PLANS\\"},
      {"  C:\\PLANS  ", "C:\\PLANS\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(menu::dos_directory(c.typed), c.stored) << c.typed;
}

TEST(OptionsFile, EveryValueReadsBackWithTheSuitesReader) {
  test_support::TempDir dir;
  // A comma would end the item in the reader: such a directory is quoted.
  menu::InstallOptions written;
  written.program_directory = "\\home\\a,b\\";
  written.archive_name = "ARCH";
  written.archiver = "ZOO";
  written.kept = {"/Q:7"};
  ASSERT_TRUE(menu::save_install_options(written));
  EXPECT_EQ(test_support::read_file("MORAVEL.OPT"),
            "\"/E:\\home\\a,b\\\"\r\n/A:ARCH\r\n/Z:ZOO\r\n/V:1.9\r\n/Q:7\r\n");
  shared::Options read = shared::read_options();
  EXPECT_EQ(read.program_directory, written.program_directory);
  EXPECT_FALSE(read.monochrome);
  EXPECT_EQ(read.archive_name, "ARCH");
  EXPECT_EQ(read.archiver, "ZOO");
  // The menu reads its own file back as it wrote it.
  menu::OptionsFileRead again = menu::read_install_options();
  EXPECT_EQ(again.state, menu::OptionsFileState::read);
  EXPECT_EQ(again.options.program_directory, written.program_directory);
  EXPECT_EQ(again.options.kept, written.kept);
}

}  // namespace
