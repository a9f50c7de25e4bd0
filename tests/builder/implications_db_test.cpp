// The implications database compiler (dbcompile) and its output read back
// through the builder's reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builder/database.h"
#include "builder/inputs.h"
#include "test_support.h"

namespace {

using test_support::read_file;
using test_support::TempDir;
using test_support::write_file;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

// The exit code of a finished run, or -1 when the process did not exit by itself, so that a crash
// never looks like the 0 or 1 a test expects.
struct CompilerRun {
  int status;
  std::string output;
};

// Runs dbcompile with the arguments; standard output and errors together.
CompilerRun dbcompile(const std::string& args) {
  std::string command = std::string(MORAVEL_BINARY_DIR) + "/dbcompile " + args + " 2>&1";
  // The pipe is read to its end before pclose, which waits for the process; closing sooner could
  // cut off a compiler that still had output to write.
  std::FILE* p = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A stored text with its word-start bytes made blank + character again.
std::string decoded(const std::string& stored) {
  std::string out;
  // The bytes are taken as unsigned because a signed char holding 0xF3 would be negative and never
  // reach 128. 0xF3 is 243, and 243 - 128 = 115, so it gives a blank and an s.
  for (unsigned char c : stored) {
    if (c >= 128) out += ' ';
    out += static_cast<char>(c >= 128 ? c - 128 : c);
  }
  return out;
}

// A text of words of six letters that takes `bytes` bytes once encoded.
std::string text_of_encoded_length(std::size_t bytes) {
  std::string text;
  // Only letters count, because a blank is folded into the letter after it: 7 gives "abcdef g",
  // eight characters that encode to seven bytes.
  for (std::size_t i = 0; i < bytes; ++i) {
    if (i > 0 && i % 6 == 0) text += ' ';
    text += static_cast<char>('a' + i % 26);
  }
  return text;
}

// A source line whose key, encoded text and CR take `bytes` bytes in all.
std::string line_stored_in(const std::string& key, std::size_t bytes) {
  // The 4 bytes taken off are the key's three and the carriage return; the blank after the key is
  // not stored. For 126 the text gets 122 bytes.
  return key + " " + text_of_encoded_length(bytes - 4);
}

// What a source line reads back as: the key followed directly by the text.
std::string as_stored(const std::string& line) {
  return line.substr(0, 3) + line.substr(4);
}

// The records fit 60 * body + 12 * aspect + point + 1, counted from 0 in rlmvwjsunp, cxsto and
// rlmvwjsunpha: lor is 60 + 48 + 0 + 1 = 109. A number in place of a key is taken as it stands. 0
// means no record, and hcr gives 0 although record 601 holds that key.
TEST(ImplicationsDb, RecordNumbersOfKeys) {
  struct Case {
    const char* key;
    int record;
  } cases[] = {{"lcr", 61}, {"lor", 109}, {"rcr", 1}, {" 61", 61}, {"poa", 600},
               {"lzr", 0},  {"xcr", 0},   {"rcq", 0}, {"hcr", 0},  {"601", 601}};
  for (const auto& c : cases)
    EXPECT_EQ(builder::ImplicationsDb::record_of(c.key), c.record) << c.key;
}

TEST(ImplicationsDb, CompiledSourceReadsBack) {
  TempDir dir;
  fs::create_directory("src");
  const std::string boundary = line_stored_in("rsr", 126);  // CR is byte 126
  const std::string spill = line_stored_in("rtr", 127);     // only the CR continues
  const std::string longest = line_stored_in("ror", 254);
  write_file("src/sun.txt",
             "# The Sun\n"
             "\n"
             "rcr A short text, with a comma\r\n" +
                 boundary + "\n" + spill + "\n" + longest + "\n" +
                 "rxr A text long enough to go on into a continuation record: it tells of "
                 "work and money, of talks and family, of travel and home, and it keeps going "
                 "until the first record can hold no more of it\n");
  write_file("src/moon.txt", "lcr Moon conjunct the Sun\nlor Moon opposite the Sun\n");
  CompilerRun run = dbcompile("src out TEST");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("warning"));  // the other bodies' files are missing

  std::string dbp = read_file("out/TEST.DBP"), dbs = read_file("out/TEST.DBS");
  ASSERT_EQ(dbp.size(), 720u * 128);
  ASSERT_EQ(dbs.size(), 3u * 128);  // rxr, rtr, ror in record order
  // Record 1: no continuation, the text, its CR, blanks to the end.
  EXPECT_EQ(dbp.substr(0, 2), std::string("\0\0", 2));
  EXPECT_EQ(dbp.substr(2, 3), "rcr");
  // The blank before "short" is carried by the high bit of its s: 0x73 + 0x80 = 0xF3.
  EXPECT_EQ(dbp.substr(5, 2), "A\xf3");
  EXPECT_EQ(dbp[128 - 1], ' ');
  // Record 13 (rxr) goes on in .DBS record 1; record 37 (rtr) in 2.
  EXPECT_EQ(dbp.substr(12 * 128, 2), std::string("\1\0", 2));
  EXPECT_EQ(dbp.substr(36 * 128, 2), std::string("\2\0", 2));
  EXPECT_EQ(dbs.substr(128, 2), "\r ");

  // open takes a bare name and looks in the current directory, so the test moves to where the
  // compiler wrote the files.
  fs::current_path("out");
  builder::ImplicationsDb db;
  db.open("TEST");
  EXPECT_EQ(db.record(1),
            "rcrA\xf3hort\xf4"
            "ext,\xf7ith\xe1\xe3omma");
  EXPECT_EQ(decoded(db.text("rcr", "x")), "rcrA short text, with a comma");
  EXPECT_EQ(decoded(db.record(25)), as_stored(boundary));
  // The carriage return ends the text and is not handed back, so 126 stored bytes read as 125.
  EXPECT_EQ(db.record(25).size(), 125u);
  EXPECT_EQ(decoded(db.text("rtr", "x")), as_stored(spill));
  EXPECT_EQ(decoded(db.text("ror", "x")), as_stored(longest));
  EXPECT_EQ(db.text("ror", "x").size(), 253u);
  EXPECT_THAT(decoded(db.text("rxr", "x")), HasSubstr("can hold no more of it"));
  EXPECT_EQ(db.text("lcr", "x"), "lcrMoon\xe3onjunct\xf4he\xd3un");
  EXPECT_EQ(decoded(db.text(" 61", "x")), "lcrMoon conjunct the Sun");
  EXPECT_EQ(decoded(db.text("lor", "x")), "lorMoon opposite the Sun");
  // Keys without a text, and Midheaven and Ascendant as moving points.
  EXPECT_EQ(db.text("mcr", "x"), "mcr");
  EXPECT_EQ(db.record(601), "hcr");
  EXPECT_EQ(db.record(720), "aoa");
}

TEST(ImplicationsDb, BadSourceIsRefusedNamingFileAndLine) {
  struct Case {
    const char* file;
    std::string second_line;
    const char* message;
  } cases[] = {
      {"sun", "rqr Text", "malformed key \"rqr\""},
      {"sun", "rc", "malformed key \"rc\""},
      {"sun", "Rcr Text", "malformed key"},
      {"sun", "lcr Text", "key \"lcr\" belongs in moon.txt"},
      {"moon", "rcr Text", "key \"rcr\" belongs in sun.txt"},
      {"sun", "rcr Again", "key \"rcr\" is given again (first at src/sun.txt:1)"},
      {"sun", line_stored_in("rxr", 255), "text too long: 251 bytes"},
      {"sun", "rxr Tab\there", "bad character (code 9)"},
      {"sun", "rxr Caf\xc3\xa9", "bad character (code 195)"},
      {"sun", "rxr Ends in a period.", "the text ends in a period"},
      {"sun", "rxr Two  blanks", "double blank at column 9"},
      {"sun", "rxr  Leading blank", "two blanks after the key"},
      {"sun", "rxr Trailing blank ", "blank at the end"},
      {"sun", "rxr", "key \"rxr\" must be followed by one blank"},
      {"sun", "rxrText", "key \"rxr\" must be followed by one blank"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directory("src");
    std::string first = c.file == std::string("sun") ? "rcr Text\n" : "lcr Text\n";
    write_file(std::string("src/") + c.file + ".txt", first + c.second_line + "\n");
    CompilerRun run = dbcompile("src out TEST");
    EXPECT_EQ(run.status, 1) << c.second_line;
    EXPECT_THAT(run.output, HasSubstr(std::string(c.file) + ".txt:2: " + c.message)) << run.output;
    EXPECT_FALSE(fs::exists("out/TEST.DBP")) << c.second_line;
  }
}

TEST(ImplicationsDb, CheckWantsEveryKeyAndDifferentTexts) {
  TempDir dir;
  const std::string bodies = "rlmvwjsunp", aspects = "cxsto", points = "rlmvwjsunpha";
  const char* files[] = {"sun",     "moon",   "mercury", "venus",   "mars",
                         "jupiter", "saturn", "uranus",  "neptune", "pluto"};
  // Writes the ten source files anew with all 600 keys except the one dropped. The text of the key
  // twin names rcr instead of itself, which makes it equal to the text of rcr.
  auto write_source = [&](const std::string& dropped, const std::string& twin) {
    fs::remove_all("src");
    fs::create_directory("src");
    // bodies and files run in parallel: keys that begin with bodies[b] belong in files[b], and the
    // compiler refuses a key in another body's file.
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      std::string lines;
      for (char a : aspects)
        for (char t : points) {
          std::string key{bodies[b], a, t};
          if (key == dropped) continue;
          lines += key + " The consideration of " + (key == twin ? "rcr" : key) + "\n";
        }
      write_file(std::string("src/") + files[b] + ".txt", lines);
    }
  };
  write_source("", "");
  CompilerRun run = dbcompile("--check src");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("600 texts"));

  write_source("wtu", "");
  run = dbcompile("--check src");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.output, HasSubstr("1 transit keys have no text: wtu"));

  write_source("", "pop");
  run = dbcompile("--check src");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.output, HasSubstr("pluto.txt:58: the same text as src/sun.txt:1"));
}

// The two built databases must be equal byte for byte, so reading SID back covers BRAVIK as well.
TEST(ImplicationsDb, ShippedDatabaseHoldsTheSourceTexts) {
  const std::string built = std::string(MORAVEL_BINARY_DIR) + "/data/";
  EXPECT_EQ(read_file(built + "BRAVIK.DBP"), read_file(built + "SID.DBP"));
  EXPECT_EQ(read_file(built + "BRAVIK.DBS"), read_file(built + "SID.DBS"));
  TempDir dir;
  fs::copy_file(built + "SID.DBP", "SID.DBP");
  fs::copy_file(built + "SID.DBS", "SID.DBS");
  builder::ImplicationsDb db;
  db.open("SID");
  int texts = 0;
  for (const char* body : {"sun", "moon"}) {
    std::ifstream in(test_support::source_path(std::string("data/implications/") + body + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      EXPECT_EQ(decoded(db.text(line.substr(0, 3), "x")), as_stored(line));
      ++texts;
    }
  }
  // Two bodies with 5 aspects and 12 points each make 120. The count also fails the test if a
  // source file could not be opened, since the loop would then compare nothing.
  EXPECT_EQ(texts, 120);
  EXPECT_EQ(db.record(61).substr(0, 3), "lcr");
  EXPECT_EQ(db.record(109).substr(0, 3), "lor");
  EXPECT_EQ(db.record(1).substr(0, 3), "rcr");
  EXPECT_EQ(db.record(601), "hcr");
}

}  // namespace
