#include "natal/report_reading.h"

#include <cmath>

namespace natal {

namespace {

constexpr std::string_view kIntro =
    "Here is a simple analysis of your horoscope.  Consult your astrologer for detail analysis.";
constexpr std::string_view kAdvice =
    "If you're not sure of your exact birth time, consider this: the Ascendant moves through the "
    "zodiac daily and the Moon moves through a sign about every two days, so computations could "
    "be off.  Also, other planets may be slightly off.";
constexpr std::string_view kEarlierHeading = "   If your birth time is earlier, maybe:";
constexpr std::string_view kLaterHeading = "   If your birth time is later, maybe:";
constexpr std::string_view kClosing =
    "   Consult your astrologer to rectify your exact time of birth.";

constexpr std::size_t kShortLine = 44;  // a text this long stands on one line
constexpr std::size_t kLongestBreak = 45;
const std::string kIndent = "   ";

int reading_group(int point) {
  return point == kAscendant ? kReadingGroups : point;
}

int sign_before(int s) {
  return s == 1 ? 12 : s - 1;
}

int sign_after(int s) {
  return s == 12 ? 1 : s + 1;
}

class Section {
 public:
  void add(std::string_view text) {
    for (std::string& line : break_lines(text)) lines_.push_back(std::move(line));
  }
  void add_blank_line() { lines_.push_back(" "); }
  std::size_t size() const { return lines_.size(); }
  std::vector<std::string> lines() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

std::string_view reading_entry(int group, int sign) {
  return kReadingEntries.at(12 * (group - 1) + sign - 1);
}

std::vector<std::string> break_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (text.size() > kShortLine) {
    std::size_t blank = text.substr(0, kLongestBreak).rfind(' ');
    // A run of 45 characters without a blank is cut after its 45th.
    std::size_t k = blank == std::string_view::npos ? kLongestBreak : blank + 1;
    lines.push_back(kIndent + std::string(text.substr(0, k)));
    text.remove_prefix(k);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.push_back(kIndent + std::string(text));
  return lines;
}

std::string reading_line(int point, int sign) {
  return kIndent + "(" + point_glyph(point) + sign_glyph(sign) + ") " +
         std::string(reading_entry(reading_group(point), sign));
}

std::vector<std::string> reading_section(const ReportPoints& points) {
  Section section;
  for (int i = 0; i < 3; ++i) section.add_blank_line();
  section.add(kIntro);
  auto sign_of_point = [&](int p) { return sign_of(points.longitude[p]); };
  for (int p : {kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto,
                kAscendant})
    section.add(reading_line(p, sign_of_point(p)));
  section.add_blank_line();
  section.add(kAdvice);
  section.add(kEarlierHeading);
  section.add(reading_line(kMoon, sign_before(sign_of_point(kMoon))));
  section.add(reading_line(kAscendant, sign_before(sign_of_point(kAscendant))));
  section.add(kLaterHeading);
  section.add(reading_line(kMoon, sign_after(sign_of_point(kMoon))));
  section.add(reading_line(kAscendant, sign_after(sign_of_point(kAscendant))));
  section.add(kClosing);
  while (section.size() < std::size_t(kReadingLines)) section.add_blank_line();
  return std::move(section).lines();
}

}  // namespace natal
