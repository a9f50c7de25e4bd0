// The subject records (.NAT files) of the current directory, as the menu
// lists them: the planner name, the subject's title and whether the record
// is ready for `Compute planet locations'.
#pragma once

#include <string>
#include <vector>

namespace menu {

struct SubjectEntry {
  std::string name;           // the planner name: NAME of NAME.NAT
  std::string title;          // line 1 of the record
  bool has_chart = false;     // the chart block, lines 18 to 48, holds numbers
  bool has_use_date = false;  // the options line holds I(YYMM) or I(YYYYMM) with a real month
};

// Every NAME.NAT of the current directory whose NAME is a DOS base name in
// capitals, in name order.
std::vector<SubjectEntry> list_subjects();

// What keeps the subject from `Compute planet locations' ("no chart yet",
// "no use date", both joined), or empty when nothing does.
std::string readiness_flag(const SubjectEntry& subject);

}  // namespace menu
