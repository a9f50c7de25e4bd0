// A planner directory for runs of the whole builder: a subject record, a
// planner transit file, the holidays file, the form files and a small
// implications database, in a fresh current directory.
#pragma once

#include <string>
#include <vector>

#include "../test_support.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tests/builder/page_text.h"

namespace run_fixture {

const std::string kMarker(1, '\xf7');

// Whether some row of the screen holds the text.
inline bool screen_shows(const platform::Screen& s, const std::string& text) {
  for (int row = 1; row <= platform::kRows; ++row)
    if (s.text(row, 1, platform::kCols).find(text) != std::string::npos) return true;
  return false;
}

// A subject record of 270 lines with the given options line.
inline void write_subject(const std::string& name, const std::string& options,
                          const std::string& birth = "621231") {
  std::vector<std::string> lines = {"Subject " + name, options,
                                    birth + ",1730,5", "75.10,39.57,PHILADELPHIA, PA",
                                    "N40W75",          "5,75.10,39.57,PHILADELPHIA, PA"};
  while (lines.size() < 270) lines.push_back("natal page line " + std::to_string(lines.size() + 1));
  platform::write_lines(name + ".NAT", lines);
}

// A planner transit file from day headers ("910701") and event lines.
inline void write_transits(const std::string& name, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(l.size() == 6 ? ":" + l : l);
  platform::write_lines(name + ".PLN", out);
}

// Every day of a month as day headers with one Moon transit each.
inline std::vector<std::string> month_of_days(int yy, int month, int days) {
  std::vector<std::string> lines;
  for (int d = 1; d <= days; ++d) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", yy % 100, month % 100, d % 100);
    lines.push_back(date);
    lines.push_back(" 600, 720, 840,lsr");
  }
  return lines;
}

inline void write_database(const std::string& name) {
  page_text::write_database(name, [](const std::string& key, int) { return "Text of key " + key; });
}

inline void write_holidays() {
  platform::write_lines("HOLIDAYS.DAT", {"910407,Daylight time begins", "910704,Independence Day",
                                         "911027,Daylight time ends", "920405,Daylight time begins",
                                         "921025,Daylight time ends"});
}

// Everything a planner needs but its own records.
inline void write_planner_directory(const std::string& options_file = "/E:\r\n/Z:ZIP\r\n") {
  test_support::write_file("MORAVEL.OPT", options_file);
  page_text::write_forms();
  write_holidays();
  write_database("SID");
}

}  // namespace run_fixture
