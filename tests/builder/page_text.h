// What the builder's tests share: page lines in a readable form (a code
// above 127 or below 32 is shown as its number in angle brackets, "<179>",
// so that expected lines can be written in the test source and a failing
// page reads as text), golden pages kept in that form, and the synthetic
// files of a planner directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "builder/codes.h"
#include "builder/database.h"
#include "tests/test_support.h"

namespace page_text {

// "<179>" for each code above 127 or below 32; other characters as they are.
inline std::string readable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code > 127 || code < 32)
      out += "<" + std::to_string(code) + ">";
    else
      out += c;
  }
  return out;
}

// The bytes of a readable text: "<NNN>" becomes the character of code NNN.
inline std::string bytes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos && close - i == 4) {
        out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 3))));
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

inline std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// `text` repeated `count` times: times("<196>", 37) for a box line.
inline std::string times(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// One readable line per page line, each ended by a newline.
inline std::string readable(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += readable(line) + "\n";
  return out;
}

// Whether the run writes the golden files (MORAVEL_UPDATE_GOLDEN=1) in
// place of comparing with them.
inline bool updating_goldens() {
  const char* flag = std::getenv("MORAVEL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// The lines of a text, split at its line feeds.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares lines with a golden file under tests/golden/builder/, kept in
// the readable form; MORAVEL_UPDATE_GOLDEN=1 writes the golden file instead.
inline void expect_golden(const std::vector<std::string>& lines, const std::string& golden) {
  const std::string path = test_support::source_path("tests/golden/builder/" + golden);
  const std::string text = readable(lines);
  if (updating_goldens()) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  const std::string expected = test_support::read_file(path);
  ASSERT_FALSE(expected.empty()) << "no golden file " << path
                                 << " (run with MORAVEL_UPDATE_GOLDEN=1)\n"
                                 << text;
  EXPECT_EQ(text, expected) << "golden " << golden;
}

// The lines, each ended by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The transit key of database record n (1 to 720).
inline std::string key_of_record(int n) {
  const auto body = static_cast<std::size_t>((n - 1) / 60);
  const auto aspect = static_cast<std::size_t>(((n - 1) % 60) / 12);
  const auto point = static_cast<std::size_t>((n - 1) % 12);
  return {builder::kBodySignCodes[body], "cxsto"[aspect], builder::kBodySignCodes[point]};
}

// NAME.DBP and NAME.DBS of 720 records: record n holds its key and the
// words `words_of(key, n)` in the word-start encoding; a text over 125
// characters continues in a .DBS record.
inline void write_database(
    const std::string& name,
    const std::function<std::string(const std::string& key, int n)>& words_of) {
  std::vector<std::string> records;
  for (int n = 1; n <= 720; ++n) {
    const std::string key = key_of_record(n);
    records.push_back(key + builder::word_start_encoded(words_of(key, n)));
  }
  builder::DatabaseFiles files = builder::database_files(records);
  test_support::write_file(name + ".DBP", files.dbp);
  test_support::write_file(name + ".DBS", files.dbs);
}

// The four form files, each line naming its form and number.
inline void write_forms() {
  for (const char* form : {"COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM", "ORDER.FRM"}) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 74; ++i) lines.push_back(std::string(form) + " line " + std::to_string(i));
    test_support::write_file(form, crlf(lines));
  }
}

}  // namespace page_text
