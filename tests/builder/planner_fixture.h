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

inline std::string encoded(const std::string& words) {
  return builder::word_start_encoded(words);
}

// The transit key of database record n (1 to 600).
inline std::string key_of_record(int n) {
  const std::string codes = "rlmvwjsunpha";
  return {codes[static_cast<std::size_t>((n - 1) / 60)], "cxsto"[((n - 1) % 60) / 12],
          codes[static_cast<std::size_t>((n - 1) % 12)]};
}

// The text of the synthetic database for a key: a few words that name the
// key, longer for some keys so that continuation records are used.
inline std::string text_for_key(const std::string& key, int n) {
  static const char* kWords[] = {"plan", "calls", "errands", "letters", "meetings",
                                 "rest", "money", "talks",   "travel",  "repairs"};
  std::string words = "Transit " + key + " favours";
  for (int i = 0; i < 3 + n % 17; ++i) words += std::string(" ") + kWords[(n + i) % 10];
  return key + encoded(words);
}

// SID.DBP and SID.DBS: record n holds text_for_key, or the words given for
// its key in `texts` (encoded here); texts over 125 characters continue in a
// .DBS record.
inline void write_database(const std::map<std::string, std::string>& texts = {},
                           const std::string& name = "SID") {
  std::vector<std::string> records;
  for (int n = 1; n <= 720; ++n) {
    const std::string key = n <= 600 ? key_of_record(n) : "";
    if (n > 600)
      records.push_back("");
    else if (texts.count(key))
      records.push_back(key + encoded(texts.at(key)));
    else
      records.push_back(text_for_key(key, n));
  }
  builder::DatabaseFiles files = builder::database_files(records);
  test_support::write_file(name + ".DBP", files.dbp);
  test_support::write_file(name + ".DBS", files.dbs);
}

inline std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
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

inline void write_forms() {
  for (const char* form : {"COPRETCA", "COPRETCR", "FLYER", "ORDER"}) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 74; ++i) lines.push_back(std::string(form) + " line " + std::to_string(i));
    test_support::write_file(std::string(form) + ".FRM", crlf(lines));
  }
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

// Codes above 126 written as <NNN>, so that a page reads in a failure message.
inline std::string readable(const std::string& text) {
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u > 126 || u < 32)
      out += "<" + std::to_string(u) + ">";
    else
      out += c;
  }
  return out;
}

inline std::string readable(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += readable(l) + "\n";
  return out;
}

// Compares lines with a golden file under tests/golden/builder/ (kept in the
// readable form); MORAVEL_UPDATE_GOLDEN=1 writes the golden file instead.
inline void expect_golden(const std::vector<std::string>& lines, const std::string& golden) {
  const std::string path = test_support::source_path("tests/golden/builder/" + golden);
  const std::string text = readable(lines);
  const char* regenerate = std::getenv("MORAVEL_UPDATE_GOLDEN");
  if (regenerate && std::string(regenerate) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  const std::string expected = test_support::read_file(path);
  ASSERT_FALSE(expected.empty()) << "no golden file " << path
                                 << " (run with MORAVEL_UPDATE_GOLDEN=1)\n"
                                 << text;
  EXPECT_EQ(text, expected) << "golden " << golden;
}

}  // namespace planner_fixture
