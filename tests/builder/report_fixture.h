// A small planner for the forecast report tests: the subject record, a
// synthetic implications database, the holidays file and the form files in
// a temporary directory, a motions day file written by each test, and a
// fake of the main flow's services that records what it was asked.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "builder/build_context.h"
#include "builder/codes.h"
#include "builder/database.h"
#include "builder/inputs.h"
#include "test_support.h"
#include "tests/builder/page_text.h"

namespace report_fixture {

using test_support::read_file;
using test_support::write_file;

class RecordingServices : public builder::BuildServices {
 public:
  bool answer = true;  // the reply to the rebuild question
  std::vector<std::string> confirmed, finished_files, notes;
  std::string shown;  // progress texts, joined
  int event_points = 0;

  bool confirm(const std::string& name) override {
    confirmed.push_back(name);
    return answer;
  }
  void finished(const std::string& name) override { finished_files.push_back(name); }
  void progress(std::string_view text) override { shown += text; }
  void serve_events() override { ++event_points; }
  void note(std::string_view line) override { notes.emplace_back(line); }
};

using page_text::key_of_record;

inline std::string encoded(std::string_view plain) {
  return builder::word_start_encoded(plain);
}

// The database's own text of a key unless a test gives it another.
inline std::string plain_text_of(const std::string& key) {
  return "About " + key + " and the day";
}

// NAME.DBP and NAME.DBS of 720 records: each text is its key and its words.
inline void write_database(const std::string& name,
                           const std::map<std::string, std::string>& plain_texts = {}) {
  page_text::write_database(name, [&plain_texts](const std::string& key, int) {
    auto given = plain_texts.find(key);
    return given != plain_texts.end() ? given->second : plain_text_of(key);
  });
}

inline std::string crlf_lines(const std::vector<std::string>& lines) {
  return page_text::crlf(lines);
}

// NAME.NAT of 270 lines: title, options, birth date, and natal pages whose
// lines say their number.
inline void write_subject(const std::string& name, const std::string& title,
                          const std::string& options, const std::string& birth) {
  std::vector<std::string> lines = {
      title, options, birth + ",1430,5", "75.10,40.00,PHILADELPHIA, PA", "N40W75", "5"};
  while (lines.size() < 48) lines.push_back(" 1.25 ");
  while (lines.size() < 270) lines.push_back("natal page line " + std::to_string(lines.size() + 1));
  write_file(name + ".NAT", crlf_lines(lines));
}

// A form file whose lines name the form and their number.
inline void write_form(const std::string& file_name) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 74; ++n) lines.push_back(file_name + " line " + std::to_string(n));
  write_file(file_name, crlf_lines(lines));
}

// A planner MARY (born 30 July 1955, report only) with its database SID,
// its holidays and the four form files.
class ReportFixture {
 public:
  explicit ReportFixture(const std::string& options = "F(R),S(B)") {
    write_subject("MARY", "Mary Sample", options, "550730");
    write_database("SID");
    write_holidays({"910704,Independence Day", "910801,Lammas/Swiss National Day"});
    for (const char* form : {"COPRETCA.FRM", "COPRETCR.FRM", "FLYER.FRM", "ORDER.FRM"})
      write_form(form);
  }

  void write_holidays(const std::vector<std::string>& records) {
    write_file("HOLIDAYS.DAT", crlf_lines(records));
  }
  void write_motions(const std::vector<std::string>& records) {
    write_file("MARY.PLN", crlf_lines(records));
  }

  // Runs the report over MARY.PLN; the lines of MARY.B00 without their
  // line ends (empty when no report was written).
  std::vector<std::string> run() {
    builder::Subject subject = builder::read_subject("MARY");
    builder::ImplicationsDb database;
    database.open(subject.options.database);
    motions_ = std::make_unique<builder::MotionsDayFile>("MARY");
    builder::HolidayCursor holidays(subject.options.holidays);
    builder::DaylightDays daylight;
    builder::PlannerRun planner{subject, database, *motions_, holidays, daylight, services};
    builder::write_report(planner);
    bytes = read_file("MARY.B00");
    return lines_of(bytes);
  }

  static std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += 52) lines.push_back(bytes.substr(at, 50));
    return lines;
  }

  RecordingServices services;
  std::string bytes;  // the report file as written
  // The motions day file of the last run, where the report left it.
  std::unique_ptr<builder::MotionsDayFile> motions_;

 private:
  test_support::TempDir dir_;
};

// Page n (from 1) of a report's lines.
inline std::vector<std::string> page(const std::vector<std::string>& lines, std::size_t n) {
  std::size_t from = (n - 1) * 74;
  if (from >= lines.size()) return {};
  return {lines.begin() + static_cast<long>(from),
          lines.begin() + static_cast<long>(std::min(lines.size(), from + 74))};
}

using page_text::readable;

// A text as a boxed content line.
inline std::string boxed(std::string_view text) {
  return builder::ch(builder::code::kVertical) + builder::fit(text, 48) +
         builder::ch(builder::code::kVertical);
}

// The first line of the report (from 1) holding the text, 0 when none.
inline std::size_t find_line(const std::vector<std::string>& lines, std::string_view text,
                             std::size_t from = 1) {
  for (std::size_t i = from - 1; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i + 1;
  return 0;
}

// Every report is whole 74-line pages of 52-byte lines, each ended by CR LF.
inline void expect_whole_pages(const std::string& bytes) {
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.size() % (74 * 52), 0u) << bytes.size() / 52 << " lines";
  for (std::size_t at = 0; at + 52 <= bytes.size(); at += 52)
    if (bytes.compare(at + 50, 2, "\r\n") != 0) {
      ADD_FAILURE() << "line " << at / 52 + 1
                    << " is not 50 characters and CR LF: " << readable(bytes.substr(at, 52));
      return;
    }
}

}  // namespace report_fixture
