// A small world for the planner-file writer: a temporary directory with a
// synthetic implications database, a subject record, a holidays file, the
// four form files and a planner transit file, and main-flow services that
// record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/build_context.h"
#include "builder/considerations.h"
#include "test_support.h"
#include "tests/builder/page_text.h"

namespace planner_fixture {

// The main flow's services, recorded.
class FakeServices : public builder::BuildServices {
 public:
  std::set<std::string> declined;  // names whose rebuild is declined
  std::vector<std::string> asked, finished_files, calls;
  std::string progress_text;

  bool confirm(const std::string& name) override {
    asked.push_back(name);
    calls.push_back("confirm " + name);
    return !declined.count(name);
  }
  void finished(const std::string& name) override {
    finished_files.push_back(name);
    calls.push_back("finished " + name);
  }
  void progress(std::string_view text) override { progress_text += text; }
  void serve_events() override {}
  void note(std::string_view) override {}
};

using page_text::crlf;
using page_text::expect_golden;
using page_text::key_of_record;
using page_text::readable;
using page_text::write_forms;

inline std::string encoded(const std::string& words) {
  return builder::word_start_encoded(words);
}

// The words of the synthetic database for a key: a few that name the key,
// more for some keys so that continuation records are used.
inline std::string words_for_key(const std::string& key, int n) {
  static const char* kWords[] = {"plan", "calls", "errands", "letters", "meetings",
                                 "rest", "money", "talks",   "travel",  "repairs"};
  std::string words = "Transit " + key + " favours";
  for (int i = 0; i < 3 + n % 17; ++i) words += std::string(" ") + kWords[(n + i) % 10];
  return words;
}

// SID.DBP and SID.DBS: record n holds words_for_key, or the words given for
// its key in `texts`.
inline void write_database(const std::map<std::string, std::string>& texts = {},
                           const std::string& name = "SID") {
  page_text::write_database(name, [&texts](const std::string& key, int n) {
    auto given = texts.find(key);
    return given != texts.end() ? given->second : words_for_key(key, n);
  });
}

// NAME.NAT of 270 lines: title, options, birth date, zone, natal page lines.
inline void write_subject(const std::string& name, const std::string& options,
                          const std::string& birth = "450312", const std::string& zone = "5") {
  std::vector<std::string> lines = {"Mary Sample", options,  birth + ",1230",
                                    "line 4",      "line 5", zone + ",N40.43,W74.00"};
  while (lines.size() < 48) lines.push_back("chart " + std::to_string(lines.size() + 1));
  while (lines.size() < 270) lines.push_back("Natal page line " + std::to_string(lines.size() + 1));
  test_support::write_file(name + ".NAT", crlf(lines));
}

inline void write_holidays(const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = {"920101,New Year's Day", "920405,Daylight saving time begins",
                                    "921025,Daylight saving time ends"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  std::sort(lines.begin(), lines.end());
  test_support::write_file("HOLIDAYS.DAT", crlf(lines));
}

// A planner transit file: a day header for every date from `first` for
// `days` days, each with the events `events_of(date)` returns.
template <typename Events>
std::string transit_file(int year, int month, int first_day, int days, Events events_of) {
  std::vector<std::string> lines;
  shared::DateText d{year, month, first_day};
  for (int i = 0; i < days; ++i) {
    lines.push_back(":" + d.text());
    for (const std::string& e : events_of(d)) lines.push_back(e);
    if (++d.day > shared::days_in_month(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return crlf(lines);
}

// A directory holding everything one planner needs, and the run over it.
class PlannerWorld {
 public:
  test_support::TempDir dir;
  FakeServices services;

  explicit PlannerWorld(const std::string& options = "F(2),S(B),C(SID)") {
    write_database();
    write_forms();
    write_holidays();
    write_subject("MARY", options);
  }

  void write_transits(const std::string& text) { test_support::write_file("MARY.PLN", text); }

  // Runs the planner-file pass over MARY.PLN.
  void run() {
    builder::Subject subject = builder::read_subject("MARY");
    builder::ImplicationsDb db;
    db.open(subject.options.database);
    builder::MotionsDayFile motions("MARY");
    builder::HolidayCursor holidays(subject.options.holidays);
    auto dates = shared::read_daylight_dates(subject.options.holidays, "920101");
    builder::DaylightDays daylight(*dates);
    builder::PlannerRun run{subject, db, motions, holidays, daylight, services};
    builder::write_planner_files(run);
  }

  // The lines of a planner file without their CR LF; fails the test when a
  // line is not 52 bytes or the file is not whole pages.
  static std::vector<std::string> lines_of(const std::string& name) {
    std::string bytes = test_support::read_file(name);
    std::vector<std::string> lines;
    EXPECT_EQ(bytes.size() % 52, 0u) << name;
    for (std::size_t at = 0; at + 52 <= bytes.size(); at += 52) {
      EXPECT_EQ(bytes.substr(at + 50, 2), "\r\n") << name << " line " << lines.size() + 1;
      lines.push_back(bytes.substr(at, 50));
    }
    EXPECT_EQ(lines.size() % 74, 0u) << name;
    return lines;
  }
};

}  // namespace planner_fixture
