#include "natal/subject_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "astro/astronomy.h"
#include "astro/number_text.h"
#include "natal/field_checks.h"
#include "natal/report.h"
#include "platform/files.h"
#include "shared/text.h"

namespace natal {

// Record lines: the data block is lines 1 to 17, the chart block 18 to 48;
// an older record's data block ends at line 15 (no zone on line 6, no
// telephone lines).
static constexpr std::size_t kDataLines = 17;

// A single blank never equals a real signature: the next save computes the
// chart again.
static constexpr std::string_view kRecompute = " ";

// ---------------------------------------------------------------------------
// Lines and items

using shared::trim;

// The first `count` comma-separated items of a line (blanks around an item
// dropped) and the rest of the line after the comma that ends the last one,
// as it stands. Items the line does not have are empty.
struct Items {
  std::vector<std::string> item;
  std::string rest;
};
static Items split_items(std::string_view line, std::size_t count) {
  Items items;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t comma = line.find(',');
    items.item.emplace_back(trim(line.substr(0, comma)));
    line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
  }
  items.rest = line;
  return items;
}

// Line n (from 1) of a file read as lines; empty past its end.
static std::string line_of(const std::vector<std::string>& lines, std::size_t n) {
  return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string{};
}

// A decimal number as the current line 6 holds in its third field
// (the planner latitude): sign, digits, point, digits.
static bool is_number(std::string_view s) {
  s = trim(s);
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  bool digit_seen = false;
  bool point_seen = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit_seen = true;
    } else if (c == '.' && !point_seen) {
      point_seen = true;
    } else {
      return false;
    }
  }
  return digit_seen;
}

// ---------------------------------------------------------------------------
// Load

// The value of a tag such as "C(" in the options line: from after the "("
// to the next ")". Empty optional when the tag is missing.
static std::optional<std::string> option_value(std::string_view options, std::string_view tag) {
  std::size_t at = options.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = options.substr(at + tag.size());
  return std::string(value.substr(0, value.find(')')));
}

// Reads the options line into the subject; returns the record version
// (empty optional when the line has no "V(").
static std::optional<std::string> read_options(std::string_view options, Subject& s) {
  s.holidays = option_value(options, "H(").value_or(std::string(kDefaultHolidays));
  s.implications = option_value(options, "C(").value_or(std::string(kDefaultImplications));
  if (auto v = option_value(options, "I(")) s.use_date = *v;
  if (auto v = option_value(options, "S(")) s.size = *v;
  if (auto v = option_value(options, "P(")) s.months = *v;
  if (auto style = option_value(options, "F(")) {
    s.appointment_book = style->find('2') != std::string::npos;
    s.forecast = style->find('R') != std::string::npos;
  }
  return option_value(options, "V(");
}

// Line 6. The current form is zone, longitude, latitude, place; the older
// form lacks the zone, and the user is asked for it. A third field that is
// not a number (a place such as 1000 ISLANDS) marks the older form too.
// Returns false for the older form.
static bool read_planner_line(const std::string& line, bool current_record, Subject& s,
                              const AskZone& ask_zone) {
  Items current = split_items(line, 3);
  std::size_t commas = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
  if (current_record && commas >= 3 && is_number(current.item[2])) {
    s.planner_zone = current.item[0];
    s.planner_longitude = current.item[1];
    s.planner_latitude = current.item[2];
    s.planner_place = current.rest;
    return true;
  }
  Items older = split_items(line, 2);
  s.planner_longitude = older.item[0];
  s.planner_latitude = older.item[1];
  s.planner_place = older.rest;
  s.planner_zone = ask_zone ? ask_zone(s.planner_place) : std::string{};
  return false;
}

LoadStatus load_subject(const std::string& name, Subject& s, const AskZone& ask_zone) {
  if (!platform::is_dos_base_name(name)) return LoadStatus::refused_name;
  std::optional<std::vector<std::string>> file = platform::read_lines(record_file_name(name));
  if (!file) return LoadStatus::no_record;
  const std::vector<std::string>& lines = *file;

  s.name = name;
  s.title = line_of(lines, 1);
  std::optional<std::string> version = read_options(line_of(lines, 2), s);
  bool current_record = version.has_value();

  Items birth_time = split_items(line_of(lines, 3), 3);
  s.birth_date = birth_time.item[0];
  s.birth_time = birth_time.item[1];
  s.birth_zone = birth_time.item[2];
  Items birth_place = split_items(line_of(lines, 4), 2);
  s.birth_longitude = birth_place.item[0];
  s.birth_latitude = birth_place.item[1];
  s.birth_place = birth_place.rest;
  s.signature = birth_signature(s);

  s.location_code = line_of(lines, 5);
  bool current_line6 = read_planner_line(line_of(lines, 6), current_record, s, ask_zone);

  std::size_t next = 7;
  if (current_record) {
    s.home_phone = line_of(lines, next++);
    s.work_phone = line_of(lines, next++);
  }
  for (std::string& line : s.mailing) line = line_of(lines, next++);
  for (std::string& line : s.shipping) line = line_of(lines, next++);
  s.notes = line_of(lines, next++);
  for (std::string& line : s.carried) line = line_of(lines, next++);

  // An older record, an older line 6, another version or a record whose
  // chart block was never finished or cannot be read gets a new chart at
  // the next save (else a damaged chart block would be carried for ever).
  if (!current_record || !current_line6) {
    s.implications = kDefaultImplications;
    s.holidays = kDefaultHolidays;
  }
  if (!current_record || !current_line6 || *version != kRecordVersion || !read_birth_chart(lines))
    s.signature = kRecompute;

  s.loaded_name = name;
  s.loaded_title = s.title;
  s.loaded_birth_place = s.birth_place;
  return LoadStatus::loaded;
}

// ---------------------------------------------------------------------------
// Save

std::vector<std::string> data_block(const Subject& s) {
  std::vector<std::string> lines;
  lines.push_back(s.title);
  lines.push_back(options_line(s));
  lines.push_back(s.birth_date + "," + s.birth_time + "," + s.birth_zone);
  lines.push_back(s.birth_longitude + "," + s.birth_latitude + "," + s.birth_place);
  lines.push_back(location_code(s.planner_latitude, s.planner_longitude));
  lines.push_back(s.planner_zone + "," + s.planner_longitude + "," + s.planner_latitude + "," +
                  s.planner_place);
  lines.push_back(s.home_phone);
  lines.push_back(s.work_phone);
  for (const std::string& line : s.mailing) lines.push_back(line);
  for (const std::string& line : s.shipping) lines.push_back(line);
  lines.push_back(s.notes);
  return lines;
}

bool needs_new_chart(const Subject& s) {
  bool unchanged = !s.signature.empty() && birth_signature(s) == s.signature &&
                   !s.loaded_name.empty() && s.name == s.loaded_name && s.title == s.loaded_title &&
                   s.birth_place == s.loaded_birth_place;
  return !unchanged;
}

static FileOutcome failed(std::string action) {
  return {.ok = false, .action = std::move(action)};
}

// The record is written beside itself under NAME.NAT$ and then put in its
// place, so that a failed write leaves the old record whole.
static bool replace_file(const std::string& name, const std::vector<std::string>& lines) {
  return platform::replace_lines(name, name + "$", lines);
}

FileOutcome write_record_with_carried_lines(const Subject& s) {
  std::string record = record_file_name(s.name);
  if (!platform::is_dos_base_name(s.name)) return failed("write file " + record + ",");
  std::vector<std::string> lines = data_block(s);
  lines.insert(lines.end(), s.carried.begin(), s.carried.end());
  if (!replace_file(record, lines)) return failed("write file " + record + ",");
  return {};
}

FileOutcome write_natals(const Subject& s) {
  const std::string natals = kNatalsFile;
  if (!platform::is_dos_base_name(s.name)) return failed("write file " + natals + ",");
  // A NATALS left from an earlier run must never reach the chart computation.
  if (!platform::delete_file(natals)) return failed("delete file " + natals + ",");
  std::vector<std::string> lines = {record_file_name(s.name)};
  std::vector<std::string> block = data_block(s);
  lines.insert(lines.end(), block.begin(), block.end());
  if (!platform::write_lines(natals, lines)) return failed("write file " + natals + ",");
  return {};
}

RecordBackup::RecordBackup(const std::string& name)
    : record_(record_file_name(name)), backup_(record_ + "~") {
  // Nothing is touched for a name that would lead out of the directory.
  if (!platform::is_dos_base_name(name) || !platform::delete_file(backup_)) return;
  existed_ = platform::file_exists(record_);
  std::error_code error;
  if (existed_) std::filesystem::create_hard_link(record_, backup_, error);
  kept_ = existed_ && !error;
  usable_ = true;
}

RecordBackup::~RecordBackup() {
  if (kept_) platform::delete_file(backup_);
}

void RecordBackup::restore() {
  if (!usable_) return;
  if (kept_) {
    std::error_code error;
    std::filesystem::rename(backup_, record_, error);
    // When the record was never replaced, both names are the same file and
    // the rename leaves the second name in place.
    if (!error) kept_ = !platform::delete_file(backup_);
  } else if (!existed_) {
    platform::delete_file(record_);
  }
}

// ---------------------------------------------------------------------------
// Chart computation

namespace {

// The birth data of a data block in stored form.
struct BirthData {
  std::string date;
  std::string time;
  std::string zone;
  std::string longitude;
  std::string latitude;
};

}  // namespace

static double number_of(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// True when the text reads as a finite number of at most `limit` either way.
static bool in_range(const std::string& text, double limit) {
  const double value = number_of(text);
  return std::isfinite(value) && std::fabs(value) <= limit;
}

static astro::Moment birth_moment(const BirthData& birth, const astro::ProgressDot& dot) {
  astro::MomentInput input{.date = birth.date,
                           .clock = birth.time,
                           .zone = number_of(birth.zone),
                           .daylight_flag = 0,  // the zone as typed holds any daylight shift
                           .longitude = number_of(birth.longitude),
                           .latitude = number_of(birth.latitude)};
  return astro::compute_moment(input, astro::Mode::natal, dot);
}

bool koch_cusps_exist(const Subject& s) {
  BirthData birth{s.birth_date, s.birth_time, s.birth_zone, s.birth_longitude, s.birth_latitude};
  return birth_moment(birth, {}).cusp_status == astro::CuspStatus::ok;
}

// Lines 18 to 48: the local sidereal time, cusps 1 to 6, and for bodies 1
// to 12 the longitude and the latitude, a dot before each body's pair.
static std::vector<std::string> chart_block(const astro::Moment& m, const ProgressDot& dot) {
  std::vector<std::string> lines;
  lines.push_back(astro::number_text(m.sidereal_time));
  for (int c = 1; c <= 6; ++c) lines.push_back(astro::number_text(m.cusp[c]));
  for (int b = astro::body::sun; b <= astro::body::vertex; ++b) {
    if (dot) dot();
    lines.push_back(astro::number_text(m.longitude[b]));
    lines.push_back(astro::number_text(m.latitude[b]));
  }
  return lines;
}

FileOutcome compute_chart(const std::string& name, const ProgressDot& dot) {
  const std::string natals = kNatalsFile;
  const std::string record = record_file_name(name);
  std::optional<std::vector<std::string>> file = platform::read_lines(natals);
  if (!file || file->size() < kDataLines + 1) return failed("read file " + natals + ",");
  const std::vector<std::string>& hand_over = *file;
  if (!platform::is_dos_base_name(name) || trim(hand_over[0]) != record)
    return failed("find " + record + " on line 1 of file " + natals + ",");

  // NATALS line n + 1 is record line n. Lines 3 and 4 are read as five
  // items, the birth place being the rest of line 4.
  Items time_items = split_items(line_of(hand_over, 4), 3);
  Items place_items = split_items(line_of(hand_over, 5), 2);
  BirthData birth{time_items.item[0], time_items.item[1], time_items.item[2], place_items.item[0],
                  place_items.item[1]};

  // Birth data that are no numbers in their ranges (a hand-edited "nan" or
  // "1e300") would fill the chart with values that are no numbers.
  if (!in_range(birth.zone, 24) || !in_range(birth.longitude, 180) || !in_range(birth.latitude, 90))
    return failed("read file " + natals + ",");

  std::vector<std::string> lines = {line_of(hand_over, 2), line_of(hand_over, 3)};
  lines.push_back(birth.date + "," + birth.time + "," + birth.zone);
  lines.push_back(birth.longitude + "," + birth.latitude + "," + place_items.rest);
  for (std::size_t n = 5; n <= kDataLines; ++n) lines.push_back(line_of(hand_over, n + 1));

  astro::Moment moment = birth_moment(birth, dot);
  if (moment.cusp_status != astro::CuspStatus::ok)
    return failed("compute the Koch houses for " + record + ",");
  std::vector<std::string> chart = chart_block(moment, dot);
  lines.insert(lines.end(), chart.begin(), chart.end());
  if (!replace_file(record, lines)) return failed("write file " + record + ",");
  return {};
}

}  // namespace natal
