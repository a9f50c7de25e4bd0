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
  std::string date;  // YYMMDD in the 1900s, YYYYMMDD from 2000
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

// Six digits for the years 1900 to 1999, eight (20YY) for the later ones.
bool is_date_text(const std::string& date) {
  if (date.size() != 6 && !(date.size() == 8 && date.starts_with("20"))) return false;
  for (unsigned char c : date) {
    if (!std::isdigit(c)) return false;
  }
  const std::size_t y = date.size() - 4;
  int month = std::stoi(date.substr(y, 2));
  int day = std::stoi(date.substr(y + 2, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A date as the number YYYYMMDD, whatever its form.
long date_value(const std::string& date) {
  return std::stol(date) + (date.size() == 6 ? 19000000 : 0);
}

std::string month_of(const std::string& date) {
  return date.substr(date.size() - 4, 2);
}

bool is_daylight_text(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text.find("DAYLIGHT") != std::string::npos;
}

const std::string kHolidaysPath = std::string(MORAVEL_SOURCE_DIR) + "/data/HOLIDAYS.DAT";

std::vector<Record> load_records() {
  std::vector<Record> records;
  for (const std::string& line : split_crlf_lines(read_file_bytes(kHolidaysPath))) {
    const std::size_t comma = line.find(',');
    records.push_back(
        {line.substr(0, comma), comma == std::string::npos ? "" : line.substr(comma + 1)});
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
    const std::size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos);
    EXPECT_TRUE(is_date_text(line.substr(0, comma)));
  }
}

TEST(HolidaysData, RecordsAscendAndCoverTheCentury) {
  std::vector<Record> records = load_records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().date, "000101");
  EXPECT_EQ(records.back().date, "20991225");
  for (std::size_t i = 1; i < records.size(); ++i) {
    // Strictly ascending: the day pages show one holiday text per date.
    EXPECT_LT(date_value(records[i - 1].date), date_value(records[i].date))
        << "at record " << i + 1;
    // The form changes once, at 1 January 2000.
    EXPECT_EQ(records[i].date.size(), date_value(records[i].date) < 20000000 ? 6u : 8u)
        << records[i].date;
  }
}

// The daylight records of one year, read with the programs' month rule:
// before July a start, after July an end, July never.
struct DaylightYear {
  std::vector<std::string> starts;
  std::vector<std::string> ends;
};

DaylightYear daylight_records_of_year(const std::vector<Record>& records, int wanted) {
  DaylightYear year;
  for (const Record& record : records) {
    if (date_value(record.date) / 10000 != wanted || !is_daylight_text(record.text)) continue;
    std::string month = month_of(record.date);
    if (month < "07") year.starts.push_back(record.date);
    if (month > "07") year.ends.push_back(record.date);
  }
  return year;
}

TEST(HolidaysData, DaylightDatesFollowTheLawOfEachYear) {
  struct Case {
    int year;
    std::vector<std::string> starts;
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {1966, {}, {}},                      // no national daylight time
      {1974, {"740106"}, {"741027"}},      // emergency daylight time from January
      {1987, {"870405"}, {"871025"}},      // first Sunday of April from 1987
      {1991, {"910407"}, {"911027"}},      //
      {1942, {"420209"}, {}},              // War Time: one period from 1942-02-09
      {1943, {}, {}},                      // to 1945-09-30, with nothing between
      {1944, {}, {}},                      // that the month rule could misread
      {1945, {}, {"450930"}},              //
      {2006, {"20060402"}, {"20061029"}},  // the last year of April to October
      {2007, {"20070311"}, {"20071104"}},  // second Sunday of March to first of November
      {2096, {"20960311"}, {"20961104"}},  //
  };
  std::vector<Record> records = load_records();
  for (const Case& c : cases) {
    SCOPED_TRACE("year " + std::to_string(c.year));
    DaylightYear found = daylight_records_of_year(records, c.year);
    EXPECT_EQ(found.starts, c.starts);
    EXPECT_EQ(found.ends, c.ends);
  }
  for (const Record& record : records) {
    EXPECT_FALSE(is_daylight_text(record.text) && month_of(record.date) == "07")
        << "a July daylight record is never read: " << record.date;
  }
}

TEST(HolidaysData, JuneteenthFrom2021) {
  std::vector<std::string> dates;
  for (const Record& record : load_records())
    if (record.text.starts_with("Juneteenth")) dates.push_back(record.date);
  ASSERT_EQ(dates.size(), 79u);
  EXPECT_EQ(dates.front(), "20210619");
  EXPECT_EQ(dates.back(), "20990619");
}

}  // namespace
