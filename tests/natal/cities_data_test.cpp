// Checks the layout of the shipped city list data/CITIES.DAT: every line is a
// coordinates-and-zone text in the first 18 characters and a city name after
// it, with positions and zones inside their ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCoordinatesWidth = 18;
constexpr std::size_t kShownNameWidth = 35;  // the Location field of the entry form
constexpr std::size_t kStoreLimit = 512;     // cities the natal program holds

const std::string kCitiesPath = std::string(MORAVEL_SOURCE_DIR) + "/data/CITIES.DAT";

std::vector<std::string> read_crlf_lines(const std::string& path, bool& all_crlf) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  all_crlf = !bytes.empty() && bytes.ends_with("\r\n");
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end == start || bytes[end - 1] != '\r') all_crlf = false;
    std::size_t length = end - start;
    if (length > 0 && bytes[end - 1] == '\r') --length;
    lines.push_back(bytes.substr(start, length));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Degrees, compass letter, two digits of minutes: 40N43, 151E13.
struct Angle {
  int degrees;
  char letter;
  int minutes;
};

bool parse_angle(const std::string& text, const std::string& letters, int max_degree_digits,
                 Angle& angle) {
  static const std::regex form(R"((\d{1,3})([NSEW])(\d\d))");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return false;
  if (match[1].length() > max_degree_digits) return false;
  angle = {std::stoi(match[1]), match[2].str()[0], std::stoi(match[3])};
  return letters.find(angle.letter) != std::string::npos && angle.minutes < 60;
}

TEST(CitiesData, EveryLineHoldsCoordinatesZoneAndName) {
  bool all_crlf = false;
  std::vector<std::string> lines = read_crlf_lines(kCitiesPath, all_crlf);
  ASSERT_GE(lines.size(), 300u) << "cannot read enough cities from " << kCitiesPath;
  EXPECT_LE(lines.size(), kStoreLimit);
  EXPECT_TRUE(all_crlf) << "every line must end with CR LF";

  static const std::regex coordinates_form(R"((\S+) +(\S+) +(\S+) *)");
  static const std::regex zone_form(R"(-?\d{1,2}(\.\d{1,2})?)");
  static const std::regex name_form(R"([A-Z][A-Z .,'-]*)");
  std::set<std::string> names;
  double largest_zone = 0;
  double smallest_zone = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    ASSERT_GT(line.size(), kCoordinatesWidth);
    std::string coordinates = line.substr(0, kCoordinatesWidth);
    std::string name = line.substr(kCoordinatesWidth);

    std::smatch fields;
    ASSERT_TRUE(std::regex_match(coordinates, fields, coordinates_form)) << "three fields";
    Angle latitude{}, longitude{};
    EXPECT_TRUE(parse_angle(fields[1], "NS", 2, latitude)) << "latitude " << fields[1];
    EXPECT_TRUE(parse_angle(fields[2], "EW", 3, longitude)) << "longitude " << fields[2];
    EXPECT_LE(latitude.degrees * 60 + latitude.minutes, 90 * 60);
    EXPECT_LE(longitude.degrees * 60 + longitude.minutes, 180 * 60);

    std::string zone_text = fields[3];
    ASSERT_TRUE(std::regex_match(zone_text, zone_form)) << "zone " << zone_text;
    double zone = std::stod(zone_text);
    // Standard zones run from twelve hours west of Greenwich to fourteen east
    // (Tonga and Samoa keep thirteen hours east, written -13).
    EXPECT_GE(zone, -14.0);
    EXPECT_LE(zone, 12.0);
    largest_zone = std::max(largest_zone, zone);
    smallest_zone = std::min(smallest_zone, zone);

    EXPECT_TRUE(std::regex_match(name, name_form)) << "name in capitals";
    EXPECT_LE(name.size(), kShownNameWidth);
    EXPECT_TRUE(names.insert(name).second) << "name listed twice";
  }
  std::cout << "zones from " << smallest_zone << " to " << largest_zone << " in " << lines.size()
            << " cities\n";
}

}  // namespace
