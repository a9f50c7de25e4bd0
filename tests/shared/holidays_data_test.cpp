// Checks the shipped holidays file data/HOLIDAYS.DAT: its record layout and
// the daylight saving dates the programs will find in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Record {
  std::string date;  // YYMMDD
  std::string text;
};

std::string read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at CR LF; a bare CR or LF anywhere stays inside a line, where the
// layout checks below catch it.
std::vector<std::string> split_crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));  // unterminated tail
  return lines;
}

bool is_date_text(const std::string& date) {
  if (date.size() != 6) return false;
  for (unsigned char c : date) {
    if (!std::isdigit(c)) return false;
  }
  int month = std::stoi(date.substr(2, 2));
  int day = std::stoi(date.substr(4, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool is_daylight_text(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text.find("DAYLIGHT") != std::string::npos;
}

const std::string kHolidaysPath = std::string(MORAVEL_SOURCE_DIR) + "/data/HOLIDAYS.DAT";

std::vector<Record> load_records() {
  std::vector<Record> records;
  for (const std::string& line : split_crlf_lines(read_file_bytes(kHolidaysPath))) {
    records.push_back({line.substr(0, 6), line.size() > 7 ? line.substr(7) : ""});
  }
  return records;
}

TEST(HolidaysData, EveryLineIsADatedRecordEndedByCrLf) {
  std::string bytes = read_file_bytes(kHolidaysPath);
  ASSERT_FALSE(bytes.empty()) << "cannot read " << kHolidaysPath;
  ASSERT_TRUE(bytes.ends_with("\r\n")) << "the last line is not ended by CR LF";

  std::vector<std::string> lines = split_crlf_lines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray CR or LF";
    ASSERT_GE(line.size(), 8u);
    EXPECT_TRUE(is_date_text(line.substr(0, 6)));
    EXPECT_EQ(line[6], ',');
  }
}

TEST(HolidaysData, RecordsAscendAndCoverTheCentury) {
  std::vector<Record> records = load_records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().date, "000101");
  EXPECT_EQ(records.back().date, "991225");
  for (std::size_t i = 1; i < records.size(); ++i) {
    // Strictly ascending: the day pages show one holiday text per date.
    EXPECT_LT(records[i - 1].date, records[i].date) << "at record " << i + 1;
  }
}

// The daylight records of one year, read with the programs' month rule:
// before July a start, after July an end, July never.
struct DaylightYear {
  std::vector<std::string> starts;
  std::vector<std::string> ends;
};

DaylightYear daylight_records_of_year(const std::vector<Record>& records, const std::string& yy) {
  DaylightYear year;
  for (const Record& record : records) {
    if (!record.date.starts_with(yy) || !is_daylight_text(record.text)) continue;
    std::string month = record.date.substr(2, 2);
    if (month < "07") year.starts.push_back(record.date);
    if (month > "07") year.ends.push_back(record.date);
  }
  return year;
}

TEST(HolidaysData, DaylightDatesFollowTheLawOfEachYear) {
  struct Case {
    const char* year;
    std::vector<std::string> starts;
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {"66", {}, {}},                  // no national daylight time
      {"74", {"740106"}, {"741027"}},  // emergency daylight time from January
      {"87", {"870405"}, {"871025"}},  // first Sunday of April from 1987
      {"91", {"910407"}, {"911027"}},  //
      {"42", {"420209"}, {}},          // War Time: one period from 1942-02-09
      {"43", {}, {}},                  // to 1945-09-30, with nothing between
      {"44", {}, {}},                  // that the month rule could misread
      {"45", {}, {"450930"}},          //
  };
  std::vector<Record> records = load_records();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("year 19") + c.year);
    DaylightYear found = daylight_records_of_year(records, c.year);
    EXPECT_EQ(found.starts, c.starts);
    EXPECT_EQ(found.ends, c.ends);
  }
  for (const Record& record : records) {
    EXPECT_FALSE(is_daylight_text(record.text) && record.date.substr(2, 2) == "07")
        << "a July daylight record is never read: " << record.date;
  }
}

}  // namespace
