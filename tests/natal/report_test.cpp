// The natal report appended to a subject record: whole blocks compared with
// golden files, the template's line lengths and the refusal of records
// whose chart cannot be read.
//
// MORAVEL_UPDATE_GOLDEN=1 writes the golden files instead of comparing;
// read the diff before committing it.
#include "natal/report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "natal/report_page.h"
#include "natal/subject_record.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using test_support::read_file;
using test_support::source_path;
using test_support::TempDir;
using test_support::write_file;

constexpr platform::Date kToday{1991, 3, 7};

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A subject record's data and chart blocks as the chart computation writes
// them: the numbers stand between blanks.
struct ChartValues {
  const char* sidereal;
  std::vector<const char*> cusps;   // houses 1 to 6
  std::vector<const char*> bodies;  // longitude, latitude for bodies 1 to 12
};

std::vector<std::string> record_lines(const std::string& title, const std::string& line3,
                                      const std::string& line4, const ChartValues& chart) {
  std::vector<std::string> lines = {
      title,    "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)",
      line3,    line4,
      "N40W75", "5,75.10,40.34,PHILADELPHIA, PA"};
  lines.resize(17);
  auto number = [](const char* text) {
    return std::string(text[0] == '-' ? "" : " ") + text + " ";
  };
  lines.push_back(number(chart.sidereal));
  for (const char* c : chart.cusps) lines.push_back(number(c));
  for (const char* b : chart.bodies) lines.push_back(number(b));
  return lines;
}

// Mary: an everyday chart with a retrograde Mars at -93.5, latitudes of one
// and two degree digits and a short place name.
std::vector<std::string> mary_record() {
  return record_lines("MARY SMITH", "620815,1530,5", "75.10,40.34,PHILADELPHIA, PA",
                      {"7.46383",
                       {"215.5", "243.2", "275.8", "312.4", "348.9", "16.7"},
                       {"142.3", "0",    "20.75", "5.08",  "160.1",  "-1.23", "190.4", "1.5",
                        "-93.5", ".45",  "333.2", "-1.02", "-309.1", "-.58",  "150.2", ".47",
                        "221.7", "1.45", "159.3", "10.2",  "141.6",  "0",     "80.4",  "0"}});
}

// A chart of edges: retrograde Mars, Saturn and Neptune; a Sun-Moon
// conjunction of 11 degrees 30; house 1 across 0 Aries; Mars and Saturn,
// Jupiter and Neptune in mutual reception; no planet in houses 4 to 6; Mars
// and Saturn at critical degrees; a place name that moves the coordinates;
// a sidereal time of 14h 59m 59.5s that carries into 15h.
std::vector<std::string> edge_record() {
  return record_lines("TEST CHART OF EDGES", "010101,0015,-10",
                      "-151.13,-33.52,SAINT PETERSBURG, FLORIDA, U.S.A.",
                      {"14.9998611111111",
                       {"350", "20", "48", "75", "105", "140"},
                       {"10",   "0",    "21.5",  "-4.59", "355",   "1.07", "40",  "-2.3",
                        "-283", "1.12", "345.5", "-.4",   "-12.5", "2.01", "250", "-.12",
                        "-265", "1.3",  "200.5", "15.33", "100",   "0",    "160", "0"}});
}

bool updating_goldens() {
  const char* flag = std::getenv("MORAVEL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// One run of the report on `record` saved as MARY.NAT in a fresh directory.
struct ReportRun {
  natal::FileOutcome outcome;
  int dots = 0;
  std::string before;  // the record as written
  std::string after;   // the file after the run
};

ReportRun run_report(const std::vector<std::string>& record, std::string_view name) {
  TempDir dir;
  ReportRun run;
  run.before = crlf_lines(record);
  write_file("MARY.NAT", run.before);
  run.outcome = natal::NatalReport(name, kToday, [&] { ++run.dots; });
  run.after = read_file("MARY.NAT");
  return run;
}

TEST(NatalReport, AppendsTheBlockOfTheGoldenFile) {
  struct Case {
    const char* golden;
    std::vector<std::string> record;
  };
  const Case cases[] = {
      {"tests/golden/report_mary.txt", mary_record()},
      {"tests/golden/report_edges.txt", edge_record()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // The name as entered may carry an extension; the record is MARY.NAT.
    ReportRun run = run_report(c.record, "MARY.XYZ");
    EXPECT_TRUE(run.outcome.ok);
    EXPECT_EQ(run.dots, 25);
    ASSERT_EQ(run.after.substr(0, run.before.size()), run.before);
    std::string block = run.after.substr(run.before.size());
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = block.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 148u + 75);

    if (updating_goldens()) {
      write_file(source_path(c.golden), block);
      continue;
    }
    EXPECT_EQ(block, read_file(source_path(c.golden)))
        << "run with MORAVEL_UPDATE_GOLDEN=1 to regenerate, then read the diff";
  }
}

TEST(NatalReport, RefusesARecordWhoseChartCannotBeRead) {
  auto with_line = [](int n, std::string text) {
    auto record = mary_record();
    record[n - 1] = std::move(text);
    return record;
  };
  auto short_record = mary_record();
  short_record.resize(47);
  struct Case {
    const char* what;
    std::vector<std::string> record;
  };
  const Case cases[] = {
      {"record ends before line 48", short_record},
      {"empty cusp line", with_line(21, "")},
      {"word for a longitude", with_line(31, " Mars ")},
      {"number with trailing text", with_line(18, " 7.5x ")},
      {"longitude out of range", with_line(25, " 1E30 ")},
      {"latitude not finite", with_line(26, " nan ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportRun run = run_report(c.record, "MARY");
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_EQ(run.outcome.action, "read file MARY.NAT,");
    EXPECT_EQ(run.after, run.before);
    EXPECT_EQ(run.dots, 0);
  }
}

TEST(NatalReport, RefusesAMissingRecordAndANameOutsideTheDirectory) {
  TempDir dir;
  EXPECT_EQ(natal::NatalReport("NOBODY", kToday).action, "read file NOBODY.NAT,");
  EXPECT_FALSE(natal::NatalReport("../MARY", kToday).ok);
  EXPECT_FALSE(natal::NatalReport("", kToday).ok);
}

// The road through the natal program: the chart computation makes the
// record from NATALS, and the report reads its numbers back and appends.
TEST(NatalReport, ReadsTheChartThatTheChartComputationWrote) {
  TempDir dir;
  std::vector<std::string> natals = {"MARY.NAT",
                                     "MARY SMITH",
                                     "A,E,F(R2),C(BRAVIK),H(HOLIDAYS),I(9201),P(Y),S(B),V(1.6)",
                                     "620815,1530,5",
                                     "75.10,40.34,PHILADELPHIA, PA",
                                     "N41W75",
                                     "5,75.10,40.34,PHILADELPHIA, PA"};
  natals.resize(18);
  ASSERT_TRUE(platform::write_lines("NATALS", natals));
  int dots = 0;
  ASSERT_TRUE(natal::compute_chart("MARY", [&] { ++dots; }).ok);
  EXPECT_TRUE(natal::NatalReport("MARY.NAT", kToday, [&] { ++dots; }).ok);
  EXPECT_EQ(dots, 17 + 25);

  auto record = platform::read_lines("MARY.NAT");
  ASSERT_TRUE(record);
  EXPECT_GE(record->size(), 48u + 148 + 75);
  EXPECT_EQ((*record)[48 + 6 - 1], " MARY SMITH");
  EXPECT_EQ((*record)[48 + 7 - 1].substr(0, 31), " 08/15/62   3:30 PM  zone 5  ST");
  EXPECT_EQ((*record)[48 + 70 - 1], "MARY     03-07-1991");
}

TEST(ChartPage, TemplateLinesHaveTheirLengths) {
  for (const natal::TemplateRow& row : natal::template_rows()) {
    EXPECT_EQ(natal::expand_pieces(row.pieces).size(), std::size_t(row.length))
        << "template line " << row.first_line;
  }
  std::vector<std::string> page = natal::page_template();
  ASSERT_EQ(page.size(), 148u);
  // The planet table rows and the legend beside the first four of them.
  for (int line = 108; line <= 115; ++line) EXPECT_EQ(page[line - 1].size(), 49u) << line;
  EXPECT_EQ(page[139 - 1].size(), 48u);
}

// The coordinates on line 8 stand at column 34 after a short place name and
// at column 37, over the name's end, after one of 32 characters or more.
TEST(ChartPage, PlaceLineMovesTheCoordinatesPastALongName) {
  struct Case {
    std::size_t name_length;
    int column;
  } cases[] = {{16, 34}, {31, 34}, {32, 37}, {60, 37}};
  for (const Case& c : cases) {
    natal::BirthChart chart;
    chart.place = std::string(c.name_length, 'X');
    chart.latitude = "40.34";
    chart.longitude = "-151.13";
    std::vector<std::string> page =
        natal::chart_page(chart, natal::derive_points(chart), "MARY", kToday, {});
    std::string expected = " " + chart.place;
    expected.resize(50, ' ');
    expected.replace(c.column - 1, 12, "40N34 151E13");
    EXPECT_EQ(page[8 - 1], expected) << c.name_length;
  }
}

// Twelve bodies within six degrees: more aspects than the 54 cells of the
// chart's middle and more points than the 12 rows of house 1.
TEST(ChartPage, CrowdedChartKeepsItsLimits) {
  natal::BirthChart chart;
  for (int h = 0; h < 6; ++h) chart.cusps[h] = static_cast<float>(90 + 30 * h);
  for (int b = 0; b < 12; ++b) chart.longitudes[b] = static_cast<float>(100 + 0.5 * b);
  natal::ReportPoints points = natal::derive_points(chart);
  std::vector<natal::Aspect> aspects = natal::find_aspects(points, {});
  ASSERT_GT(aspects.size(), 54u);
  natal::HouseMembers houses = natal::house_members(points);
  EXPECT_EQ(houses[1].back(), natal::kVertex);  // the Ascendant, 13th, is left out

  std::vector<std::string> page = natal::chart_page(chart, points, "CROWD", kToday, {});
  auto at = [&](int line, int column, std::size_t length) {
    return page[line - 1].substr(column - 1, length);
  };
  const natal::Aspect& last_shown = aspects[53];
  EXPECT_EQ(at(51, 24, last_shown.cell.size() + 1), " " + last_shown.cell);
  EXPECT_EQ(page[52 - 1], natal::page_template()[52 - 1]);  // no 55th cell below the middle
  // The aspects past the 54th are still marked in the grid.
  for (std::size_t k = 54; k < aspects.size(); ++k) {
    const natal::Aspect& a = aspects[k];
    EXPECT_EQ(at(106 + 2 * natal::table_row(a.q), 18 + 2 * natal::grid_column(a.p), 1),
              std::string(1, char(natal::kAspects[a.aspect - 1].glyph)))
        << a.p << " " << a.q;
  }
}

}  // namespace
