// Small subject records and planners lists for the motions tests.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace motions_fixture {

// A subject record: the data block (17 lines) with the given options line,
// location code and planner line 6, then a chart block of 31 numbers.
inline std::string subject_record(const std::string& options, const std::string& code,
                                  const std::string& line6 = "5,75.10,40.00,PHILADELPHIA, PA",
                                  bool with_chart = true) {
  std::vector<std::string> lines = {
      "Mary Sample", options, "550615,1430,5", "75.10,40.00,PHILADELPHIA, PA",
      code,          line6,   "555-0100",      "555-0101"};
  for (int i = 0; i < 9; ++i) lines.push_back("");  // addresses and notes
  if (with_chart) {
    lines.push_back(" 7.25 ");  // sidereal time
    for (int c = 1; c <= 6; ++c) lines.push_back(" " + std::to_string(30 * c - 15) + ".5 ");
    for (int b = 1; b <= 12; ++b) {
      lines.push_back(" " + std::to_string(25 * b) + ".25 ");
      lines.push_back(" 1.02 ");
    }
  }
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The options line of a current record with the use date and length code.
inline std::string options(const std::string& use_date, const std::string& length = "M",
                           const std::string& extra = "") {
  return "A,E" + extra + ",C(BRAVIK),H(HOLIDAYS),I(" + use_date + "),P(" + length + "),S(B),V(1.6)";
}

inline void write_subject(const std::string& name, const std::string& options_line,
                          const std::string& code = "N40W75") {
  test_support::write_file(name + ".NAT", subject_record(options_line, code));
}

inline void write_planners(const std::string& text) {
  test_support::write_file("PLANNERS", text);
}

// The shipped holidays file, with the daylight dates of 1900 to 2099.
inline void copy_holidays() {
  test_support::write_file("HOLIDAYS.DAT",
                           test_support::read_file(test_support::source_path("data/HOLIDAYS.DAT")));
}

// The lines of a file without their CR LF ends.
inline std::vector<std::string> file_lines(const std::string& name) {
  std::vector<std::string> lines;
  const std::string text = test_support::read_file(name);
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

}  // namespace motions_fixture
