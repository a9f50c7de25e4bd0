/*
 * Reads the text files that describe a planner and turns their lines into checked values, with
 * small helpers for fixed-width text. read_subject() takes a natal file apart and passes its
 * second line to parse_options(), whose result then answers which days and points are wanted. The
 * motions and holiday readers load their file when constructed and then move forward through it,
 * each keeping its place in at_. Unreadable files and damaged motions records raise BuildFailure,
 * while unusable options and holiday lines are passed over.
 */
#include "builder/inputs.h"

#include <cctype>
#include <charconv>

#include "platform/files.h"
#include "shared/text.h"

namespace builder {
namespace {

// The value of an option ",X(" ... ")": from behind the parenthesis to the
// next ")" (or the end of the text); empty optional when absent.
std::optional<std::string> option_value(std::string_view options, std::string_view letter) {
  // The comma in the tag makes the letter start an item, so the same letter inside another word
  // does not match.
  std::string tag = "," + std::string(letter) + "(";
  std::size_t at = options.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = options.substr(at + tag.size());
  std::size_t close = rest.find(')');
  return std::string(rest.substr(0, close));
}

// A whole number of 1 or 2 digits, else 0.
int small_number(std::string_view digits) {
  // Anything else gives 0, which the range check in parse_options() then turns down.
  if (digits.empty() || digits.size() > 2) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The first comma-separated item of a line.
std::string first_item(std::string_view line) {
  return std::string(shared::trim(line.substr(0, line.find(','))));
}

// A whole number of a motions record field: an optional sign, digits and
// blanks around them.
std::optional<int> whole_number(std::string_view field) {
  field = shared::trim(field);
  // std::from_chars takes a minus sign but no plus sign, so the plus is removed first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must use up the whole field: "12x", an empty field and a value too large for int
  // all give nothing.
  if (ec != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
  return value;
}

}  // namespace

bool PlannerOptions::has(std::string_view letter) const {
  std::string tag = "," + std::string(letter);
  // An option counts as present both bare and with a value in parentheses.
  return text.find(tag + ",") != std::string::npos || text.find(tag + "(") != std::string::npos;
}

// The limits add up: with days_1_to_14 and a range of 10 to 20, days 10 to 14 remain. A
// range_first of 0 means no range.
bool PlannerOptions::day_wanted(int day) const {
  if (month_only) return false;
  if (days_1_to_14 && day > 14) return false;
  if (days_1_to_3 && day > 3) return false;
  if (range_first > 0 && (day < range_first || day > range_last)) return false;
  return true;
}

std::string PlannerOptions::slow_points() const {
  return extended ? "rmvwjsunplha" : "rmvwjsunp";
}
std::string PlannerOptions::fast_points() const {
  return extended ? "rmvwjsunplha" : "rmvwjsunpl";
}

PlannerOptions parse_options(std::string_view line2) {
  PlannerOptions o;
  // Commas at both ends let the first and the last option match the same ",X," pattern as those
  // between them.
  o.text = "," + std::string(line2) + ",";
  if (auto f = option_value(o.text, "F")) {
    o.report = f->find('R') != std::string::npos;
    // The "2" counts only together with "R", so planner_too is never set without report.
    o.planner_too = o.report && f->find('2') != std::string::npos;
  }
  if (auto s = option_value(o.text, "S"); s && !s->empty()) {
    // std::toupper needs a value in the range of unsigned char, hence the cast. Letters other than
    // these three leave size_letter as it was.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>((*s)[0])));
    if (c == 'B' || c == 'P' || c == 'W') o.size_letter = c;
  }
  if (auto i = option_value(o.text, "I"))
    if (auto month = shared::UseMonth::from_tag(*i)) o.first_month = month->text();
  if (auto c = option_value(o.text, "C")) o.database = shared::upper_case(*c);
  if (auto h = option_value(o.text, "H")) o.holidays = shared::upper_case(*h);
  o.extended = o.text.find(",E,") != std::string::npos;
  o.glyph_prefix = o.text.find(",A,") != std::string::npos;
  o.month_only = o.text.find(",M,") != std::string::npos;
  o.days_1_to_3 = o.text.find(",T,") != std::string::npos;
  o.days_1_to_14 = o.text.find(",P(B),") != std::string::npos;
  if (auto r = option_value(o.text, "R")) {
    // dd, one separator, DD: two numbers of one or two digits, dd <= DD.
    std::string_view v = *r;
    std::size_t sep = v.find_first_not_of("0123456789");
    if (sep != std::string_view::npos) {
      int first = small_number(v.substr(0, sep));
      int last = small_number(v.substr(sep + 1));
      // "5-12" sets days 5 to 12. "12-5", "0-7" and "5-" fail here and leave the range unset, as
      // does a lone "12", which has no separator.
      if (first >= 1 && first <= last && last <= 31) {
        o.range_first = first;
        o.range_last = last;
      }
    }
  }
  return o;
}

Subject read_subject(const std::string& name) {
  const std::string action = "read the " + name + ".NAT natal file";
  auto lines = platform::read_lines(name + ".NAT");
  if (!lines || lines->size() < 6) throw BuildFailure{action};
  Subject s;
  s.name = name;
  s.title = printable((*lines)[0]);
  s.options = parse_options((*lines)[1]);
  auto birth = shared::DateText::parse(first_item((*lines)[2]));
  if (!birth) throw BuildFailure{action};
  s.birth = *birth;
  s.birth_day_number = shared::day_number(s.birth);
  s.zone = first_item((*lines)[5]);
  for (std::size_t n = 49; n <= 270; ++n)
    s.natal_pages.push_back(n <= lines->size() ? printable((*lines)[n - 1]) : std::string());
  return s;
}

MotionsDayFile::MotionsDayFile(const std::string& planner_name)
    : action_("read the " + planner_name + ".PLN natal file") {
  auto lines = platform::read_lines(planner_name + ".PLN");
  if (!lines) throw BuildFailure{action_};
  lines_ = std::move(*lines);
}

// Gives the next day header or event and steps over blank lines; an empty result means the end of
// the file. An event does not carry its date, so the caller must remember the last header.
std::optional<MotionsRecord> MotionsDayFile::next() {
  while (at_ < lines_.size() && shared::trim(lines_[at_]).empty()) ++at_;
  if (at_ >= lines_.size()) return std::nullopt;
  std::string_view line = lines_[at_++];
  MotionsRecord r;
  std::string_view head = shared::trim_left(line);
  if (!head.empty() && head.front() == ':') {
    // ":" + YYMMDD or ":" + YYYYMMDD: the date is the digits at the end.
    std::string_view date = shared::trim(head);
    const std::size_t before = date.find_last_not_of("0123456789");
    auto d =
        shared::DateText::parse(date.substr(before == std::string_view::npos ? 0 : before + 1));
    if (!d) throw BuildFailure{action_};
    r.day_header = true;
    r.date = *d;
    return r;
  }
  // start, exact, end, text (the rest of the line).
  std::size_t c1 = line.find(',');
  // A comma not found is passed on as npos, so the one test of c3 covers all three.
  std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
  std::size_t c3 = c2 == std::string_view::npos ? c2 : line.find(',', c2 + 1);
  if (c3 == std::string_view::npos) throw BuildFailure{action_};
  auto start = whole_number(line.substr(0, c1));
  auto exact = whole_number(line.substr(c1 + 1, c2 - c1 - 1));
  auto end = whole_number(line.substr(c2 + 1, c3 - c2 - 1));
  // Commas behind the third belong to the text, which must have at least three characters because
  // its key takes that many.
  std::string text(line.substr(c3 + 1));
  if (!start || !exact || !end || text.size() < 3) throw BuildFailure{action_};
  r.start = *start;
  r.exact = *exact;
  r.end = *end;
  r.text = std::move(text);
  return r;
}

HolidayCursor::HolidayCursor(const std::string& holidays_name) {
  const std::string action = "read the " + holidays_name + ".DAT holidays file";
  if (!platform::is_dos_base_name(holidays_name)) throw BuildFailure{action};
  auto lines = platform::read_lines(shared::holidays_file_name(holidays_name));
  if (!lines) throw BuildFailure{action};
  // Records stay in file order, and text_for() relies on that order being by date.
  for (const std::string& line : *lines) {
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    auto date = shared::DateText::parse(shared::trim(std::string_view(line).substr(0, comma)));
    if (!date) continue;  // a damaged line costs only itself
    records_.push_back({*date, printable(shared::trim(std::string_view(line).substr(comma + 1)))});
  }
}

// The cursor only moves forward, so dates must be asked for in rising order. It stops at the first
// record of the date and not behind it, so the same date can be asked for again. Several holidays
// on one day are joined with "/", the character holiday_names() splits at.
std::string HolidayCursor::text_for(const shared::DateText& date) {
  while (at_ < records_.size() && records_[at_].date < date) ++at_;
  std::string text;
  for (std::size_t i = at_; i < records_.size() && records_[i].date == date; ++i) {
    if (!text.empty()) text += "/";
    text += records_[i].text;
  }
  return text;
}

bool DaylightDays::is_daylight(const shared::DateText& date) const {
  return shared::is_daylight(date.text(), dates_.records);
}

std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return out;
}

std::string fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string right_aligned(std::string_view text, std::size_t width) {
  // A text that is too long keeps its left end.
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string with_blank(long n) {
  // The blank stands where a minus sign would: 5 gives " 5" and -5 gives "-5".
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

}  // namespace builder
