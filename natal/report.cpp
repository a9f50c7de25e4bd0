#include "natal/report.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "natal/report_page.h"
#include "natal/report_reading.h"
#include "platform/files.h"
#include "shared/text.h"

namespace natal {

namespace {

constexpr std::size_t kRecordLines = 48;  // data block and chart block
constexpr int kSiderealLine = 18;
constexpr int kFirstCuspLine = 19;
constexpr int kFirstBodyLine = 25;

std::string trimmed(std::string_view text) {
  return std::string(shared::trim(text));
}

// The comma-separated fields of a line, the last one taking the rest of the
// line with its commas: line 4 is longitude, latitude, then the place name.
std::vector<std::string> fields(const std::string& line, std::size_t count) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (items.size() + 1 < count) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) break;
    items.push_back(trimmed(std::string_view(line).substr(start, comma - start)));
    start = comma + 1;
  }
  items.push_back(start <= line.size() ? line.substr(start) : std::string());
  items.resize(count);
  return items;
}

// A number of the chart block, which stands alone on its line between
// blanks; nothing when the line is not a number from `lowest` to `highest`
// (a value outside its range is no chart value and would index no sign).
std::optional<double> chart_number(const std::string& line, double lowest, double highest) {
  std::string text = trimmed(line);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

}  // namespace

std::optional<BirthChart> read_birth_chart(const std::vector<std::string>& record) {
  if (record.size() < kRecordLines) return std::nullopt;
  auto line = [&](int n) -> const std::string& { return record[n - 1]; };

  BirthChart chart;
  chart.title = line(1);
  std::vector<std::string> birth = fields(line(3), 3);
  chart.birth_date = birth[0];
  chart.birth_time = birth[1];
  chart.zone = trimmed(birth[2]);
  std::vector<std::string> place = fields(line(4), 3);
  chart.longitude = place[0];
  chart.latitude = place[1];
  chart.place = place[2];

  auto sidereal = chart_number(line(kSiderealLine), 0, 24);
  if (!sidereal) return std::nullopt;
  chart.sidereal_time = *sidereal;
  for (int h = 0; h < 6; ++h) {
    auto cusp = chart_number(line(kFirstCuspLine + h), 0, 360);
    if (!cusp) return std::nullopt;
    chart.cusps[h] = static_cast<float>(*cusp);
  }
  for (int b = 0; b < 12; ++b) {
    auto longitude = chart_number(line(kFirstBodyLine + 2 * b), -360, 360);
    auto latitude = chart_number(line(kFirstBodyLine + 2 * b + 1), -90, 90);
    if (!longitude || !latitude) return std::nullopt;
    chart.longitudes[b] = static_cast<float>(*longitude);
    chart.latitudes[b] = static_cast<float>(*latitude);
  }
  return chart;
}

std::vector<std::string> report_block(const BirthChart& chart, std::string_view name,
                                      platform::Date today, const std::function<void()>& dot) {
  ReportPoints points = derive_points(chart);
  std::vector<std::string> block = chart_page(chart, points, name, today, dot);
  std::vector<std::string> reading = reading_section(points);
  block.insert(block.end(), reading.begin(), reading.end());
  return block;
}

FileOutcome NatalReport(std::string_view file_name, platform::Date today,
                        const std::function<void()>& dot) {
  std::string name(file_name.substr(0, file_name.find('.')));
  std::string record_name = name + ".NAT";
  std::string read_action = "read file " + record_name + ",";
  // Only a DOS base name keeps the record inside the current directory.
  if (!platform::is_dos_base_name(name)) return {false, read_action};

  auto record = platform::read_lines(record_name);
  if (!record) return {false, read_action};
  std::optional<BirthChart> chart = read_birth_chart(*record);
  if (!chart) return {false, read_action};

  if (!platform::append_lines(record_name, report_block(*chart, name, today, dot)))
    return {false, "write file " + record_name + ","};
  return {};
}

}  // namespace natal
