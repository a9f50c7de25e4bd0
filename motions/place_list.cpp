#include "motions/place_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "shared/date_text.h"
#include "shared/planners.h"
#include "shared/text.h"

namespace motions {
namespace {

// Length codes: the position of the character (from 1) is the number of
// months. The two points stand for 10 and 11 months.
constexpr std::string_view kLengthCodes = "M2Q456789..Y";

constexpr std::string_view kPlaceListFile = "MOTIONS";
constexpr int kPlaceListLines = 8;  // lines of one place in "MOTIONS"

// Lines of a subject record: the data block is lines 1 to 17, the chart
// block 18 to 48 (sidereal time, six cusps, twelve longitude and latitude
// pairs), all numbers.
constexpr int kDataBlockLines = 17;
constexpr int kChartBlockLines = 31;

std::string nat_file(const std::string& name) {
  return name + ".NAT";
}

// The leading number of a text rounded to a whole number; a number past
// the whole numbers counts as the nearest one there is.
int whole_value(std::string_view text) {
  constexpr double kMost = 1e9;
  return static_cast<int>(std::nearbyint(std::clamp(text_value(text), -kMost, kMost)));
}

// The value of a text that is one finite number with blanks around it, as
// the chart block and the place list hold them; empty optional for anything
// else ("nan", "inf", a number too large for a double, other characters).
std::optional<double> number_in(std::string_view line) {
  line = shared::trim(line);
  if (line.empty()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
  if (result.ec != std::errc() || result.ptr != line.data() + line.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

bool is_number_line(std::string_view line) {
  return number_in(line).has_value();
}

// A number of at most `limit` either way: a zone in hours (24), a longitude
// (360) or a latitude (90) in degrees. A value past it (1e300) would fill
// the place files with positions that are no numbers.
bool is_within(std::string_view text, double limit) {
  const std::optional<double> value = number_in(text);
  return value && std::fabs(*value) <= limit;
}
constexpr double kMostZoneHours = 24;
constexpr double kMostLongitude = 360;
constexpr double kMostLatitude = 90;
// The days of a place's period: at most every month of the years 1900 to
// 2099.
constexpr int kMostDays = 200 * 12 * kDaysPerMonth;

// The value of a tag such as ",H(" in the options line with a comma put in
// front: from after the "(" to the next ")". Empty optional when the tag is
// missing.
std::optional<std::string> tag_value(const std::string& options, std::string_view tag) {
  const std::size_t at = options.find(tag);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + tag.size();
  const std::size_t to = options.find(')', from);
  return options.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A location code of the form N40W75: a hemisphere letter, degrees of
// latitude (0 to 90), E or W, degrees of longitude (0 to 180). Anything else
// would give meaningless coordinates.
bool is_place_code(std::string_view code) {
  if (code.size() < 4 || (code[0] != 'N' && code[0] != 'S')) return false;
  std::size_t letter = code.find_first_of("EW", 1);
  if (letter == std::string_view::npos || letter == 1 || letter + 1 == code.size()) return false;
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (i != letter && (code[i] < '0' || code[i] > '9')) return false;
  }
  return is_within(code.substr(1, letter - 1), kMostLatitude) &&
         is_within(code.substr(letter + 1), 180);
}

void fail(std::string action) {
  throw RunFailure{std::move(action)};
}

// A name from a file as a failure shows it: one that is no file name may be
// of any length, and the failure sentence must stay on the screen.
std::string shown_name(std::string_view name) {
  constexpr std::size_t kShownLength = 40;
  if (name.size() <= kShownLength) return std::string(name);
  return std::string(name.substr(0, kShownLength)) + "...";
}

// The subject record must still hold its chart block after the data block:
// the planner transits read the natal points from it.
void check_chart_block(platform::TextReader& record, const std::string& name) {
  for (int line = 7; line <= kDataBlockLines; ++line) record.read_line();
  for (int line = 0; line < kChartBlockLines; ++line) {
    if (record.eof() || !is_number_line(record.read_line()))
      fail("read the natal chart in file " + nat_file(name) + ",");
  }
}

void check_file_name(const std::string& name, std::string_view what, const std::string& record) {
  if (!platform::is_dos_base_name(name))
    fail("use the " + std::string(what) + " " + shown_name(name) + " of " + nat_file(record) +
         " as a file name,");
}

}  // namespace

double text_value(std::string_view text) {
  text = shared::trim_left(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}

int months_of_length_code(char code) {
  const std::size_t at = kLengthCodes.find(code);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int planner_months(std::string_view comma_options, int unknown_code_months) {
  if (comma_options.find(",F(R)") != std::string_view::npos) return 12;
  const std::size_t at = comma_options.find(",P(");
  if (at == std::string_view::npos) return 1;
  const std::size_t code_at = at + 3;
  const int months =
      code_at < comma_options.size() ? months_of_length_code(comma_options[code_at]) : 0;
  return months > 0 ? months : unknown_code_months;
}

std::string start_date_of(int month_index) {
  int year = month_index / 12;
  int month = month_index % 12;
  if (month == 0) {
    month = 12;
    year -= 1;
  }
  return shared::DateText{1900 + year, month, 1}.text();
}

std::string list_number(long value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

CodeDegrees degrees_of_place_code(std::string_view code) {
  std::size_t letter = code.find('E');
  if (letter == std::string_view::npos) letter = code.find('W');
  if (code.empty() || letter == std::string_view::npos) return {};
  CodeDegrees degrees;
  degrees.latitude = whole_value(code.substr(1, letter - 1));
  degrees.longitude = whole_value(code.substr(letter + 1));
  if (code[0] == 'S') degrees.latitude = -degrees.latitude;
  if (code[letter] == 'E') degrees.longitude = -degrees.longitude;
  return degrees;
}

std::string degrees_text(int degrees) {
  return list_number(degrees) + ".00";
}

PlannerUse read_planner_use(const std::string& name) {
  platform::TextReader record;
  if (!record.open(nat_file(name))) fail("read file " + nat_file(name) + ",");
  record.read_line();  // title
  const std::string options = record.read_line();
  for (int item = 0; item < 5; ++item) record.read_item();  // birth date .. birth latitude
  record.read_rest_of_line();                               // birth place
  PlannerUse use;
  use.place_code = record.read_line();
  use.zone = record.read_item();
  record.read_item();  // planner longitude and latitude: the place code stands for them
  record.read_item();
  use.place_name = record.read_rest_of_line();

  const std::string comma_options = "," + options;
  // The first month of use: without it the period would be meaningless.
  const std::optional<shared::UseMonth> first =
      shared::UseMonth::from_tag(tag_value(comma_options, ",I(").value_or(""));
  if (!first) fail("read the planner options in file " + nat_file(name) + ",");
  if (!is_within(use.zone, kMostZoneHours))
    fail("read the planner zone in file " + nat_file(name) + ",");
  use.first_month = month_index(first->year - 1900, first->month);
  use.months = planner_months(comma_options, 0);
  use.holidays = tag_value(comma_options, ",H(").value_or("HOLIDAYS");

  check_chart_block(record, name);
  check_file_name(use.holidays, "holidays name", name);
  if (!is_place_code(use.place_code) || !platform::is_dos_base_name(use.place_code))
    fail("use the location code " + shown_name(use.place_code) + " of " + nat_file(name) +
         " as a file name,");
  return use;
}

void add_planner_to_places(const PlannerUse& use, std::vector<Place>& places) {
  // A length code that is none gives 0 months here but one month in the
  // planner transit file, so the place covers at least that month.
  const int end_month = use.first_month + std::max(use.months, 1);
  for (Place& place : places) {
    if (place.code != use.place_code) continue;
    place.first_month = std::min(place.first_month, use.first_month);
    place.end_month = std::max(place.end_month, end_month);
    return;
  }
  places.push_back({.code = use.place_code,
                    .first_month = use.first_month,
                    .end_month = end_month,
                    .place_name = use.place_name,
                    .zone = use.zone,
                    .holidays = use.holidays});
}

std::vector<std::string> place_list_lines(const Place& place) {
  const CodeDegrees degrees = degrees_of_place_code(place.code);
  return {place.code,
          place.holidays,
          place.place_name,
          list_number(static_cast<long>(place.end_month - place.first_month) * kDaysPerMonth),
          start_date_of(place.first_month),
          place.zone,
          degrees_text(degrees.longitude),
          degrees_text(degrees.latitude)};
}

std::vector<std::string> planner_names() {
  std::optional<std::vector<std::string>> names = shared::read_planners();
  if (!names) fail("read file PLANNERS,");
  if (names->size() > kMostPlanners) fail("fit more than 99 planners into one run,");
  for (std::string& name : *names) {
    // DOS finds a file whatever the case of its name; the files are upper case.
    name = shared::upper_case(name);
    if (!platform::is_dos_base_name(name))
      fail("use the planner name " + shown_name(name) + " as a file name,");
  }
  return std::move(*names);
}

WorkTotals build_place_list(const std::function<void()>& place_written) {
  WorkTotals totals;
  std::vector<Place> places;
  for (const std::string& name : planner_names()) {
    const PlannerUse use = read_planner_use(name);
    totals.planner_days += static_cast<long>(use.months) * kDaysPerMonth;
    add_planner_to_places(use, places);
  }

  platform::TextWriter list;
  if (!list.create(std::string(kPlaceListFile))) fail("read file MOTIONS,");
  for (const Place& place : places) {
    if (place_written) place_written();
    for (const std::string& line : place_list_lines(place)) list.write_line(line);
    totals.place_days += static_cast<long>(place.end_month - place.first_month) * kDaysPerMonth;
  }
  if (!list.close()) fail("read file MOTIONS,");
  return totals;
}

void PlaceListReader::open() {
  std::optional<std::vector<std::string>> lines = platform::read_lines(std::string(kPlaceListFile));
  if (!lines) fail("open file MOTIONS,");
  lines_ = std::move(*lines);
  next_line_ = 0;
}

bool PlaceListReader::next(PlaceRecord& record) {
  if (next_line_ >= lines_.size()) return false;
  if (lines_.size() - next_line_ < kPlaceListLines) fail("read file MOTIONS,");
  const auto item = [this](std::size_t k) {
    return std::string(shared::trim(lines_[next_line_ + k]));
  };
  record.code = lines_[next_line_];
  record.holidays = lines_[next_line_ + 1];
  record.place_name = lines_[next_line_ + 2];
  record.day_count = whole_value(item(3));
  record.day_count_text = list_number(record.day_count);
  record.start_date = item(4);
  record.zone = item(5);
  record.longitude = item(6);
  record.latitude = item(7);
  next_line_ += kPlaceListLines;
  // The codes and names become file names: a damaged list must not name
  // files outside the current directory.
  if (!platform::is_dos_base_name(record.code) || !platform::is_dos_base_name(record.holidays) ||
      !shared::DateText::parse(record.start_date) || record.day_count < 0 ||
      record.day_count > kMostDays || !is_within(record.zone, kMostZoneHours) ||
      !is_within(record.longitude, kMostLongitude) || !is_within(record.latitude, kMostLatitude))
    fail("read file MOTIONS,");
  return true;
}

}  // namespace motions
