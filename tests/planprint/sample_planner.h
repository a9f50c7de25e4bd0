// A small planner file laid out as the builder lays out its pages, for the
// print program's tests and benchmark: a cover, the month grid and month
// considerations pages, day page pairs and notes pages, 74 lines of 50
// codes each, with box lines, glyphs and page tab edges.
#pragma once

#include <string>
#include <vector>

namespace sample_planner {

inline std::string c(int code, int count = 1) {
  return std::string(count, static_cast<char>(code));
}

inline std::string fit(std::string text) {
  text.resize(50, ' ');
  return text;
}

inline std::string centred(const std::string& text) {
  std::size_t left = (50 - text.size()) / 2;
  return fit(std::string(left, ' ') + text);
}

// The separator row of the appointment box.
inline std::string separator() {
  return "    " + c(195) + c(196, 4) + c(197) + c(196, 39) + c(180);
}

inline std::vector<std::string> cover(const std::string& subject) {
  std::vector<std::string> p = {"", centred(c(247) + " Moravel" + c(251) + "  Personal Planner"),
                                "", centred("UNIQUELY PREPARED FOR"),
                                "", centred(subject)};
  while (p.size() < 12) p.push_back("");
  p.push_back(" " + c(218) + c(196, 45) + c(191) + "  ");
  for (int i = 0; i < 9; ++i) p.push_back(" " + c(179) + c(179) + std::string(44, ' ') + c(179));
  p.push_back(" " + c(192) + c(196, 45) + c(217) + "  ");
  return p;
}

inline std::vector<std::string> appointments_page(int day, const std::string& weekday) {
  std::vector<std::string> p;
  p.push_back(std::string(7, ' ') + c(244));
  p.push_back(std::string(6, ' ') + c(244) + "    " + fit(weekday).substr(0, 10) +
              std::string(18, ' ') + c(247) + " Moravel" + c(251) + " ");
  p.push_back(std::string(5, ' ') + c(244) + "  ");
  p.push_back(" " + std::string(day < 10 ? " " : "") + std::to_string(day) + " " + c(244) + " " +
              c(169) + c(226) + " " + c(249) + " Uniquely prepared for: ");
  p.push_back("   " + c(244) + c(218) + c(196, 44) + c(191));
  std::string date = fit("March " + std::to_string(day) + ", 1991").substr(0, 22);
  p.push_back("  " + c(244) + " " + c(179) + "       Week 10" + std::string(8, ' ') + date +
              c(179));
  p.push_back(" " + c(244) + "  " + c(195) + c(196, 4) + c(194) + c(196, 39) + c(180));
  p.push_back(c(244) + "   " + c(179) + " EST" + c(179) +
              "       APPOINTMENTS / TIME RECORD      " + c(179));
  p.push_back(separator());
  p.push_back(" " + c(170) + c(203) + " " + c(179) + "  " + c(242) + " " + c(179) +
              std::string(36, ' ') + c(242) + "  " + c(179));
  for (int hour = 1; hour <= 23; ++hour) {
    std::string label = hour < 12    ? std::to_string(hour) + "AM"
                        : hour == 12 ? "NOON"
                                     : std::to_string(hour - 12) + "PM";
    label = std::string(4 - label.size(), ' ') + label;
    std::string phase = hour == 14 ? " " + c(162) + " " + c(231) : "    ";
    std::string chart(39, ' ');
    chart[36] = hour == 11 ? static_cast<char>(241) : '|';
    if (hour == 20) chart[0] = static_cast<char>(249), chart[2] = static_cast<char>(226);
    if (hour > 20) chart[0] = static_cast<char>(249);
    if (hour != 1) p.push_back(separator());
    p.push_back(phase + c(179) + label + c(179) + chart + c(179));
    if (hour >= 7 && hour <= 22)
      p.push_back("    " + c(179) + "    " + c(179) + std::string(36, ' ') + "|  " + c(179));
  }
  p.push_back("    " + c(179) + "  " + c(243) + " " + c(179) + std::string(36, ' ') + c(243) +
              "  " + c(179));
  p.push_back("    " + c(192) + c(196, 4) + c(193) + c(196, 39) + c(217));
  p.push_back(fit("    SAMPLE.M03 " + std::to_string(day)).substr(0, 23) + c(210) +
              " Printed with Moravel 1.9");
  return p;
}

inline std::vector<std::string> considerations_page(int day, const std::string& weekday,
                                                    const std::string& subject) {
  std::vector<std::string> p;
  p.push_back(std::string(42, ' ') + c(245));
  p.push_back(" " + c(247) + " Moravel" + c(251) + std::string(18, ' ') +
              fit(weekday).substr(0, 10) + "    " + c(245));
  p.push_back(std::string(44, ' ') + c(245));
  p.push_back(fit(" " + subject).substr(0, 45) + c(245) + " " + std::to_string(day));
  p.push_back(c(218) + c(196, 44) + c(191) + c(245));
  p.push_back(c(179) + fit("Day 60 - 305 Left       March 1, 1991").substr(0, 44) + c(179) + " " +
              c(245));
  p.push_back(c(195) + c(196, 44) + c(180) + "  " + c(245));
  p.push_back(c(179) + "       SCHEDULING CONSIDERATIONS            " + c(179) + "   " + c(245));
  p.push_back(c(195) + c(196, 44) + c(180));
  for (int k = 1; k <= 63; ++k) {
    std::string text;
    if (k % 4 == 1)
      text = " " + c(169) + c(211) + c(236 + (k / 4) % 5) + c(222) + c(168 + (k / 4) % 10) +
             "  9:40 AM  A good time to plan ahead";
    else if (k % 4 == 2)
      text = "   and to talk things over with others.";
    p.push_back(c(179) + fit(text).substr(0, 44) + c(179));
  }
  p.push_back(c(192) + c(196, 44) + c(217));
  p.push_back(" " + c(247) + fit(" Moravel Personal Planner, printed with care").substr(0, 47) +
              " ");
  return p;
}

inline std::vector<std::string> notes_page() {
  std::vector<std::string> p = {centred("NOTES AND MEMOS")};
  p.push_back(c(205, 50));
  return p;
}

// The bytes of a planner file of `pages` pages (at least 5): every line 50
// codes and CR LF.
inline std::string planner_file(int pages, const std::string& subject = "Mary Sample") {
  static const char* const kWeekdays[] = {"FRIDAY",  "SATURDAY",  "SUNDAY",  "MONDAY",
                                          "TUESDAY", "WEDNESDAY", "THURSDAY"};
  std::vector<std::vector<std::string>> all;
  all.push_back(cover(subject));
  all.push_back({centred("Copyright page")});
  all.push_back({centred("Calendars")});
  all.push_back({std::string(6, ' ') + c(244) + "        March  1991"});
  all.push_back({" " + c(247) + " Moravel" + c(251) + "        March  1991"});
  for (int day = 1; static_cast<int>(all.size()) + 2 <= pages - 1 && day <= 31; ++day) {
    all.push_back(appointments_page(day, kWeekdays[(day - 1) % 7]));
    all.push_back(considerations_page(day, kWeekdays[(day - 1) % 7], subject));
  }
  while (static_cast<int>(all.size()) < pages) all.push_back(notes_page());
  std::string bytes;
  for (auto& page : all) {
    page.resize(74);
    for (auto& line : page) bytes += fit(line) + "\r\n";
  }
  return bytes;
}

}  // namespace sample_planner
