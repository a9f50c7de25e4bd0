#include "natal/field_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "natal/subject_record.h"
#include "platform/files.h"
#include "shared/date_text.h"
#include "shared/text.h"

namespace natal {

// ---------------------------------------------------------------------------
// Text helpers

static bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

static bool is_ascii_letter_or_digit(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

static bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

static int digits_value(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

using shared::trim;
using shared::trim_left;

static std::string padded(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

static void replace_all(std::string& s, char from, char to) {
  std::replace(s.begin(), s.end(), from, to);
}

// The time, the coordinates-and-zone fields, the size and the months are
// checked in capitals and without leading blanks.
static std::string code_text(std::string_view value) {
  return shared::upper_case(trim_left(value));
}

std::string field_value(std::string_view field_text) {
  std::string value(field_text);
  replace_all(value, kFillChar, ' ');
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

std::string cannot_figure_message(std::string_view text) {
  return "I can't figure `" + std::string(text) + "'.  Please try another format.";
}

// ---------------------------------------------------------------------------
// Dates

// Year, month and day as typed, in the stored form: two digits of a year
// are 19YY; a four-digit year of 1900 to 2099 is kept as YYMMDD in the
// nineteen hundreds and as YYYYMMDD otherwise.
static std::optional<std::string> stored_date(std::string_view year, std::string_view month,
                                              std::string_view day) {
  if (month.size() != 2 || day.size() != 2) return std::nullopt;
  const auto date =
      shared::DateText::parse(std::string(year) + std::string(month) + std::string(day));
  if (!date) return std::nullopt;
  return date->text();
}
std::optional<std::string> parse_birth_date(std::string_view text) {
  std::string t(text);
  replace_all(t, '-', '/');
  if (t.size() >= 2 && t[1] == '/') t.insert(0, "0");
  if (t.size() >= 5 && t[4] == '/') t.insert(3, "0");
  std::string_view v = t;
  if (t.find('/') != std::string::npos) {
    // MM/DD/YY or MM/DD/YYYY
    if ((v.size() != 8 && v.size() != 10) || v[2] != '/' || v[5] != '/') return std::nullopt;
    return stored_date(v.substr(6), v.substr(0, 2), v.substr(3, 2));
  }
  // Already in stored form: YYMMDD or YYYYMMDD.
  if (v.size() != 6 && v.size() != 8) return std::nullopt;
  std::size_t y = v.size() - 4;
  return stored_date(v.substr(0, y), v.substr(y, 2), v.substr(y + 2, 2));
}

std::optional<std::string> parse_use_date(std::string_view text) {
  std::string t(text);
  replace_all(t, '-', '/');
  if (t.size() >= 2 && t[1] == '/') t.insert(0, "0");
  std::string_view v = t;
  std::string stored;
  if (t.find('/') != std::string::npos) {
    // MM/YY or MM/YYYY
    if ((v.size() != 5 && v.size() != 7) || v[2] != '/') return std::nullopt;
    stored = std::string(v.substr(3)) + std::string(v.substr(0, 2));
  } else {
    // YYMM or YYYYMM
    stored = std::string(v);
  }
  const auto month = shared::UseMonth::parse(stored);
  if (!month) return std::nullopt;
  return month->text();
}

// ---------------------------------------------------------------------------
// Time

// The number at the start of a text: its digits up to the first character
// that is neither a digit nor a blank.
static long long leading_number(std::string_view t) {
  long long n = 0;
  for (char c : t) {
    if (c == ' ') continue;
    if (!is_digit(c)) break;
    if (n < 100000000) n = n * 10 + (c - '0');
  }
  return n;
}

// With a separator and A or P, the hour must be 0 to 12 and the minutes two
// digits below 60.
static bool clock_in_range(std::string_view t, std::size_t colon) {
  std::string_view hour = t.substr(0, colon);
  std::string_view rest = t.substr(colon + 1);
  if (!all_digits(hour) || hour.size() > 2 || digits_value(hour) > 12) return false;
  if (rest.size() < 2 || !all_digits(rest.substr(0, 2))) return false;
  if (rest.size() > 2 && is_digit(rest[2])) return false;
  return digits_value(rest.substr(0, 2)) < 60;
}

TimeParse parse_time(std::string_view text) {
  std::string t = code_text(text);
  if (std::size_t dot = t.find('.'); dot != std::string::npos) t[dot] = ':';
  if (t.size() >= 2 && t[1] == ':') t.insert(0, "0");

  TimeParse result;
  result.certain = true;
  std::size_t colon = t.find(':');
  if (colon == std::string::npos) {
    result.certain = false;
  } else {
    if (!clock_in_range(t, colon)) result.certain = false;
    t.erase(colon, 1);
  }
  long long n = leading_number(t);
  if (t.find('P') != std::string::npos) {
    n += 1200;
    if (n >= 2400) n -= 1200;  // 12:15 PM stays 1215
  } else if (t.find('A') != std::string::npos) {
    if (n / 100 == 12) n -= 1200;  // 12:15 AM is 0015
  } else {
    result.certain = false;
  }
  std::string digits = "0000" + std::to_string(n);
  result.stored = digits.substr(digits.size() - 4);
  return result;
}

// ---------------------------------------------------------------------------
// Coordinates and zone

namespace {

// One coordinate in compass notation ("40N34"), with its direction letters
// and the largest number of degrees.
struct Compass {
  char plus;    // N or W
  char minus;   // S or E
  int maximum;  // 90 or 180
};
constexpr Compass kLatitude{'N', 'S', 90};
constexpr Compass kLongitude{'W', 'E', 180};

// The three parts of a coordinates-and-zone text.
struct PlaceTokens {
  std::string first;
  std::string second;
  std::string zone;
};

}  // namespace

static bool holds_letter_of(std::string_view token, Compass compass) {
  return token.find_first_of(std::string{compass.plus, compass.minus}) != std::string_view::npos;
}

// The stored DD.MM text of a compass token: degrees + "." + minutes, "-" in
// front for south and east. A single minute digit is a number of minutes
// (40N5 is 40.05).
static std::optional<std::string> compass_value(std::string_view token, Compass compass) {
  std::size_t letter = token.find_first_of(std::string{compass.plus, compass.minus});
  std::string_view degrees = token.substr(0, letter);
  std::string minutes(token.substr(letter + 1));
  if (!all_digits(degrees) || degrees.size() > 3) return std::nullopt;
  if (minutes.size() > 2 || (!minutes.empty() && !all_digits(minutes))) return std::nullopt;
  if (minutes.size() == 1) minutes.insert(0, "0");
  int d = digits_value(degrees);
  int m = digits_value(minutes);
  if (m >= 60 || d > compass.maximum || (d == compass.maximum && m > 0)) return std::nullopt;
  std::string sign = token[letter] == compass.minus ? "-" : "";
  return sign + std::string(degrees) + "." + minutes;
}

// Splits on runs of blanks: two coordinate tokens and the rest as the zone.
static std::optional<PlaceTokens> split_place(std::string_view text) {
  PlaceTokens tokens;
  std::string_view rest = trim(text);
  std::size_t b1 = rest.find(' ');
  if (b1 == std::string_view::npos) return std::nullopt;
  tokens.first = rest.substr(0, b1);
  rest = trim_left(rest.substr(b1));
  std::size_t b2 = rest.find(' ');
  if (b2 == std::string_view::npos) return std::nullopt;
  tokens.second = rest.substr(0, b2);
  tokens.zone = trim(rest.substr(b2));
  return tokens;
}

// Decimal notation to compass notation: a leading "-" selects the minus
// letter, and the first "." becomes the letter.
static std::string decimal_to_compass(std::string token, Compass compass) {
  std::size_t dot = token.find('.');
  if (dot == std::string::npos) return token;
  char letter = compass.plus;
  if (token[0] == '-' || token[0] == '+') {
    if (token[0] == '-') letter = compass.minus;
    token.erase(0, 1);
    --dot;
  }
  token[dot] = letter;
  return token;
}

// `guess_allowed` is false for the second parse of a converted decimal
// notation, so that a text that converts into itself is refused instead of
// being offered again and again.
static PlaceParse parse_place_text(const std::string& text, bool guess_allowed) {
  PlaceParse result;
  std::optional<PlaceTokens> tokens = split_place(text);
  if (!tokens) {
    result.message = message::zone_missing;
    return result;
  }
  result.zone = tokens->zone;

  const std::string* latitude = nullptr;
  const std::string* longitude = nullptr;
  if (holds_letter_of(tokens->first, kLatitude) && holds_letter_of(tokens->second, kLongitude)) {
    latitude = &tokens->first;
    longitude = &tokens->second;
  } else if (holds_letter_of(tokens->second, kLatitude) &&
             holds_letter_of(tokens->first, kLongitude)) {
    latitude = &tokens->second;
    longitude = &tokens->first;
  }
  if (latitude) {
    std::optional<std::string> lat = compass_value(*latitude, kLatitude);
    std::optional<std::string> lon = compass_value(*longitude, kLongitude);
    if (!lat || !lon) {
      result.message = cannot_figure_message(text);
      return result;
    }
    result.passed = true;
    result.latitude = *lat;
    result.longitude = *lon;
    return result;
  }

  // Decimal notation: offer the converted text as a guess. The field shows
  // the guess even when it cannot be read either, with the message about it.
  std::string guess = decimal_to_compass(tokens->first, kLatitude) + " " +
                      decimal_to_compass(tokens->second, kLongitude) + " " + tokens->zone;
  if (!guess_allowed || text.find('.') == std::string::npos || guess == text) {
    result.message = cannot_figure_message(text);
    return result;
  }
  PlaceParse again = parse_place_text(guess, false);
  if (again.passed) {
    again.passed = false;
    again.message = message::decimal_guess;
  }
  again.rewritten = padded(guess, 18);
  return again;
}

PlaceParse parse_place(std::string_view text) {
  std::string t(text);
  replace_all(t, '/', ' ');
  return parse_place_text(std::string(trim(t)), true);
}

bool zone_ok(std::string_view zone) {
  return zone.find_first_not_of("0123456789.-+") == std::string_view::npos;
}

bool zone_in_range(std::string_view zone) {
  std::string_view z = trim(zone);
  if (!z.empty() && (z[0] == '-' || z[0] == '+')) z.remove_prefix(1);
  std::size_t dot = z.find('.');
  std::string_view whole = z.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : z.substr(dot + 1);
  if (whole.empty() && fraction.empty()) return false;
  if ((!whole.empty() && !all_digits(whole)) || (!fraction.empty() && !all_digits(fraction)))
    return false;
  // The world's standard zones run from 12 hours west of Greenwich to 14
  // hours east (Tonga keeps 13 east: zone -13).
  double hours = std::strtod(std::string(trim(zone)).c_str(), nullptr);
  return hours >= -14 && hours <= 12;
}

// The check of a coordinates-and-zone field: the place, then the zone.
static PlaceParse checked_place(std::string_view value) {
  PlaceParse place = parse_place(code_text(value));
  if (place.passed && !(zone_ok(place.zone) && zone_in_range(place.zone))) {
    place.passed = false;
    place.message = message::zone;
  }
  return place;
}

// ---------------------------------------------------------------------------
// Codes and names

std::optional<std::string> parse_size(std::string_view text) {
  std::string t = code_text(text);
  if (t.empty()) return "B";
  if (t == "B" || t == "P" || t == "W") return t;
  return std::nullopt;
}

std::optional<std::string> parse_months(std::string_view text) {
  std::string t = code_text(text);
  if (t.empty()) return std::nullopt;
  if (t[0] == '0') t = t.substr(t.size() - 1);
  if (t == "1") t = "M";
  if (t == "3") t = "Q";
  if (t == "12") t = "Y";
  if (t.size() != 1 || std::string_view("M2Q456789Y").find(t[0]) == std::string_view::npos)
    return std::nullopt;
  return t;
}

// Sound digits of the consonants, as in the table B F P V 1, C G J K Q S X
// Z 2, D T 3, L 4, M N 5, R 6; other characters add nothing.
static constexpr std::string_view kSoundLetters = "BFPVCGJKQSXZDTLMNR";
static constexpr std::string_view kSoundDigits = "111122222222334556";

std::string guess_file_name(std::string_view title) {
  std::string t = shared::upper_case(title);
  // A run of the same character counts once.
  t.erase(std::unique(t.begin(), t.end()), t.end());
  // A file name starts with a letter or a digit; everything before is skipped.
  auto first = std::find_if(t.begin(), t.end(), is_ascii_letter_or_digit);
  std::string guess;
  if (first != t.end()) {
    guess += *first;
    for (auto c = first + 1; c != t.end() && guess.size() < 8; ++c)
      if (std::size_t k = kSoundLetters.find(*c); k != std::string_view::npos)
        guess += kSoundDigits[k];
  }
  return padded(guess, 8);
}

std::string subject_name_from_tail(std::string_view tail) {
  tail = tail.substr(0, tail.find('.'));
  return shared::upper_case(trim(tail).substr(0, 8));
}

// Whole degrees of a DD.MM text for the location code: the minutes part
// times 1.66 (not 100/60; the place files of every existing planner are
// named this way), without sign, rounded half up.
static long whole_degrees(std::string_view dd_mm) {
  double x = std::fabs(std::strtod(std::string(dd_mm).c_str(), nullptr));
  double degrees = std::floor(x);
  return static_cast<long>(std::floor(degrees + (x - degrees) * 1.66 + 0.5));
}

std::string location_code(std::string_view latitude, std::string_view longitude) {
  latitude = trim_left(latitude);
  longitude = trim_left(longitude);
  std::string code;
  code += latitude.starts_with('-') ? 'S' : 'N';
  code += std::to_string(whole_degrees(latitude));
  code += longitude.starts_with('-') ? 'E' : 'W';
  code += std::to_string(whole_degrees(longitude));
  return code;
}

std::string options_line(const Subject& s) {
  std::string line = "A,E";
  std::string style = std::string(s.forecast ? "R" : "") + (s.appointment_book ? "2" : "");
  if (!style.empty()) line += ",F(" + style + ")";
  line += ",C(" + s.implications + ")";
  line += ",H(" + s.holidays + ")";
  line += ",I(" + s.use_date + ")";
  line += ",P(" + s.months + ")";
  line += ",S(" + s.size + ")";
  line += ",V(" + std::string(kRecordVersion) + ")";
  return line;
}

// ---------------------------------------------------------------------------
// Display forms

std::string coordinate_display(std::string_view dd_mm, char plus, char minus) {
  std::string t(trim_left(dd_mm));
  // A stored single minute digit is read as tens of minutes (40.5 is 40
  // degrees 50 minutes), while the form reads a typed single digit as
  // minutes (40N5 is 40.05): show it with its zero, so that a record of an
  // earlier version keeps its place when it is saved again.
  if (std::size_t dot = t.find('.'); dot != std::string::npos && t.size() == dot + 2) t += '0';
  if (t.find('.') == std::string::npos) t += ".0";
  char letter = plus;
  if (t.starts_with('-')) {
    letter = minus;
    t.erase(0, 1);
  }
  t[t.find('.')] = letter;
  return padded(t, 6);
}

std::string place_display(std::string_view latitude, std::string_view longitude,
                          std::string_view zone) {
  if (latitude.empty() && longitude.empty() && zone.empty()) return "";
  return coordinate_display(latitude, kLatitude.plus, kLatitude.minus) +
         coordinate_display(longitude, kLongitude.plus, kLongitude.minus) + " " + std::string(zone);
}

std::string birth_date_display(std::string_view date) {
  // A year of the nineteen hundreds shows two digits (also when the record
  // keeps it with four), any other year four.
  if (date.size() == 8 && date.starts_with("19")) date.remove_prefix(2);
  if (date.size() != 6 && date.size() != 8) return std::string(date);
  const std::size_t y = date.size() - 4;
  return std::string(date.substr(y, 2)) + "/" + std::string(date.substr(y + 2, 2)) + "/" +
         std::string(date.substr(0, y));
}

std::string use_date_display(std::string_view month) {
  if (month.size() != 4 && month.size() != 6) return std::string(month);
  const std::size_t y = month.size() - 2;
  return std::string(month.substr(y, 2)) + "/" + std::string(month.substr(0, y));
}

std::string time_display(std::string_view hhmm) {
  if (hhmm.size() != 4 || !all_digits(hhmm) || digits_value(hhmm.substr(0, 2)) > 23)
    return std::string(hhmm);
  int hour = digits_value(hhmm.substr(0, 2));
  std::string minutes(hhmm.substr(2, 2));
  if (hour < 12) return std::string(hhmm.substr(0, 2)) + ":" + minutes + " AM";
  if (hour == 12) return "12:" + minutes + " PM";
  return " " + std::to_string(hour - 12) + ":" + minutes + " PM";
}

// The display texts of the converted values, shared by to_display and the
// partial display after a stopped full check.
static std::string birth_place_display(const Subject& s) {
  return place_display(s.birth_latitude, s.birth_longitude, s.birth_zone);
}
static std::string planner_place_display(const Subject& s) {
  return place_display(s.planner_latitude, s.planner_longitude, s.planner_zone);
}

FormTexts to_display(const Subject& s) {
  FormTexts t;
  t[Field::title] = s.title;
  t[Field::filename] = s.name;
  t[Field::birthday] = birth_date_display(s.birth_date);
  t[Field::time] = time_display(s.birth_time);
  t[Field::birth_location] = s.birth_place;
  t[Field::birth_coordinates] = birth_place_display(s);
  t[Field::use_date] = use_date_display(s.use_date);
  t[Field::implications] = s.implications;
  t[Field::holidays] = s.holidays;
  t[Field::planner_location] = s.planner_place;
  t[Field::planner_coordinates] = planner_place_display(s);
  t[Field::size] = s.size;
  t[Field::months] = s.months;
  t[Field::notes] = s.notes;
  t[Field::home_phone] = s.home_phone;
  t[Field::work_phone] = s.work_phone;
  for (std::size_t i = 0; i < 4; ++i) {
    t[static_cast<Field>(static_cast<std::size_t>(Field::mailing1) + i)] = s.mailing[i];
    t[static_cast<Field>(static_cast<std::size_t>(Field::shipping1) + i)] = s.shipping[i];
  }
  return t;
}

// ---------------------------------------------------------------------------
// Checks

static CheckResult failure(std::string_view message, const FieldSpot& spot) {
  return {.passed = false,
          .message = std::string(message),
          .row = spot.row,
          .column = spot.column,
          .rewritten = std::nullopt};
}

static bool database_name_ok(std::string_view value) {
  return value.empty() || platform::is_dos_base_name(value);
}

// The check of one field's value; `title` is the Title field's value.
static CheckResult check_value(Field field, const std::string& value, const std::string& title,
                               bool appointment_book) {
  const FieldSpot& spot = spot_of(field);
  switch (field) {
    case Field::title:
      if (value.empty()) return failure(message::title, spot);
      break;
    case Field::filename:
      if (value.empty()) {
        CheckResult r = failure(message::file_guess, spot);
        r.rewritten = guess_file_name(title);
        return r;
      }
      if (!platform::is_dos_base_name(value)) return failure(message::file_name, spot);
      break;
    case Field::birthday:
      if (!parse_birth_date(value)) return failure(message::date, spot);
      break;
    case Field::time:
      if (!parse_time(value).certain) return failure(message::time, spot);
      break;
    case Field::birth_coordinates:
    case Field::planner_coordinates: {
      PlaceParse place = checked_place(value);
      if (!place.passed) {
        CheckResult r = failure(place.message, spot);
        r.rewritten = place.rewritten;
        return r;
      }
      break;
    }
    case Field::use_date:
      if (!parse_use_date(value)) return failure(message::date, spot);
      break;
    case Field::implications:
    case Field::holidays:
      if (!database_name_ok(value)) return failure(message::database_name, spot);
      break;
    case Field::size:
      if (!parse_size(value)) return failure(message::size, spot);
      break;
    case Field::months:
      if (!appointment_book) break;
      if (code_text(value).empty()) return failure(message::months_missing, spot);
      if (!parse_months(value)) return failure(message::months, spot);
      break;
    default:
      break;
  }
  return {};
}

CheckResult check_field(int row, int column, std::string_view field_text,
                        std::string_view title_text, bool appointment_book) {
  std::optional<Field> field = field_at(row, column);
  if (!field) return {};
  return check_value(*field, field_value(field_text), field_value(title_text), appointment_book);
}

namespace {

// Which values a full check has already turned into stored form.
struct Converted {
  bool birth_place = false;
  bool planner_place = false;
  bool birth_date = false;
  bool time = false;
  bool use_date = false;
  bool size = false;
  bool months = false;
};

}  // namespace

static void show_converted(FormTexts& t, const Subject& s, const Converted& done) {
  if (done.birth_place) t[Field::birth_coordinates] = birth_place_display(s);
  if (done.planner_place) t[Field::planner_coordinates] = planner_place_display(s);
  if (done.birth_date) t[Field::birthday] = birth_date_display(s.birth_date);
  if (done.time) t[Field::time] = time_display(s.birth_time);
  if (done.use_date) t[Field::use_date] = use_date_display(s.use_date);
  if (done.size) t[Field::size] = s.size;
  if (done.months) t[Field::months] = s.months;
}

static Field mailing_field(std::size_t i) {
  return static_cast<Field>(static_cast<std::size_t>(Field::mailing1) + i);
}
static Field shipping_field(std::size_t i) {
  return static_cast<Field>(static_cast<std::size_t>(Field::shipping1) + i);
}

// Step 1 of the full check: every field's value, and the texts that need no
// conversion taken over as they are.
static void read_plain_fields(FormTexts& t, Subject& s) {
  for (std::string& text : t.text) text = field_value(text);
  s.title = t[Field::title];
  s.name = shared::upper_case(t[Field::filename]);
  s.birth_place = t[Field::birth_location];
  s.planner_place = t[Field::planner_location];
  s.implications = shared::upper_case(t[Field::implications]);
  if (s.implications.empty()) s.implications = kDefaultImplications;
  s.holidays = shared::upper_case(t[Field::holidays]);
  if (s.holidays.empty()) s.holidays = kDefaultHolidays;
  s.notes = t[Field::notes];
  s.home_phone = t[Field::home_phone];
  s.work_phone = t[Field::work_phone];
  for (std::size_t i = 0; i < 4; ++i) {
    s.mailing[i] = t[mailing_field(i)];
    s.shipping[i] = t[shipping_field(i)];
  }
}

// A coordinates-and-zone field of the full check; on success the stored
// forms go into latitude, longitude and zone.
static CheckResult check_place_field(FormTexts& t, Field field, std::string& latitude,
                                     std::string& longitude, std::string& zone) {
  PlaceParse place = checked_place(t[field]);
  if (!place.passed) {
    if (place.rewritten) t[field] = field_value(*place.rewritten);
    return failure(place.message, spot_of(field));
  }
  latitude = place.latitude;
  longitude = place.longitude;
  zone = place.zone;
  return {};
}

// The full check's steps, in order; each returns its failure or passes.
static CheckResult run_full_check(FormTexts& t, Subject& s, Converted& done) {
  CheckResult r = check_place_field(t, Field::birth_coordinates, s.birth_latitude,
                                    s.birth_longitude, s.birth_zone);
  if (!r.passed) return r;
  done.birth_place = true;

  r = check_place_field(t, Field::planner_coordinates, s.planner_latitude, s.planner_longitude,
                        s.planner_zone);
  if (!r.passed) return r;
  done.planner_place = true;

  if (s.title.empty()) return failure(message::title, spot_of(Field::title));

  if (s.name.empty()) {
    s.name = field_value(guess_file_name(s.title));
    t[Field::filename] = s.name;
    return failure(message::file_guess, spot_of(Field::filename));
  }
  if (!platform::is_dos_base_name(s.name))
    return failure(message::file_name, spot_of(Field::filename));
  if (!platform::is_dos_base_name(s.implications))
    return failure(message::database_name, spot_of(Field::implications));
  if (!platform::is_dos_base_name(s.holidays))
    return failure(message::database_name, spot_of(Field::holidays));

  std::optional<std::string> birth_date = parse_birth_date(t[Field::birthday]);
  if (!birth_date) return failure(message::date, spot_of(Field::birthday));
  s.birth_date = *birth_date;
  done.birth_date = true;

  TimeParse time = parse_time(t[Field::time]);
  s.birth_time = time.stored;  // the guess is kept even when it is uncertain
  if (!time.certain) return failure(message::time, spot_of(Field::time));
  done.time = true;

  std::optional<std::string> use_date = parse_use_date(t[Field::use_date]);
  if (!use_date) return failure(message::date, spot_of(Field::use_date));
  s.use_date = *use_date;
  done.use_date = true;

  std::optional<std::string> size = parse_size(t[Field::size]);
  if (!size) return failure(message::size, spot_of(Field::size));
  s.size = *size;
  done.size = true;

  std::optional<std::string> months = parse_months(t[Field::months]);
  if (s.appointment_book) {
    r = check_value(Field::months, t[Field::months], s.title, true);
    if (!r.passed) return r;
  }
  // The options line always carries a readable months code.
  s.months = months ? *months : "M";
  done.months = true;

  if (!koch_cusps_exist(s))
    return failure(message::no_koch_cusps, spot_of(Field::birth_coordinates));

  s.location_code = location_code(s.planner_latitude, s.planner_longitude);
  s.options_line = options_line(s);
  return {.passed = true,
          .message = {},
          .row = spot_of(Field::title).row,
          .column = spot_of(Field::title).column,
          .rewritten = std::nullopt};
}

CheckResult check_all(FormTexts& texts, Subject& subject) {
  read_plain_fields(texts, subject);
  Converted done;
  CheckResult result = run_full_check(texts, subject, done);
  if (result.passed)
    texts = to_display(subject);
  else
    show_converted(texts, subject, done);
  return result;
}

}  // namespace natal
