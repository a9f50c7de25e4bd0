/*
 * Lists the subject records of the current directory and judges from their text whether each has a
 * chart and a month of use. list_subjects reads the files anew on every call, sets the two flags
 * through chart_block_present and use_date_present, and sorts the result. readiness_flag then
 * works from those flags alone, without going back to the file.
 */
#include "menu/subjects.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/files.h"
#include "shared/date_text.h"
#include "shared/text.h"

namespace menu {
namespace {

// Both line numbers count from 1 and are included: 1 + 6 + 24 = 31 lines.
constexpr std::size_t kChartFirstLine = 18;  // the chart block: sidereal time,
constexpr std::size_t kChartLastLine = 48;   // six cusps, twelve bodies' pairs

bool is_number(std::string_view text) {
  text = shared::trim(text);
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the trimmed text: " 12.5 " passes, while "12.5x" and a blank
  // line do not.
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool chart_block_present(const std::vector<std::string>& lines) {
  // A shorter record has no full block, and the loop below would read past its end.
  if (lines.size() < kChartLastLine) return false;
  for (std::size_t n = kChartFirstLine; n <= kChartLastLine; ++n)
    if (!is_number(lines[n - 1])) return false;
  return true;
}

// The first month of use, I(YYMM) or I(YYYYMM), in the options line.
bool use_date_present(std::string_view options) {
  // The added comma lets a tag at the very start of the line match like any other, while "XI(" is
  // still passed over. For "I(9305)" the text handed to from_tag is "9305".
  std::string line = "," + std::string(options);
  std::size_t at = line.find(",I(");
  if (at == std::string::npos) return false;
  std::string_view tag = std::string_view(line).substr(at + 3);
  return shared::UseMonth::from_tag(tag.substr(0, tag.find(')'))).has_value();
}

}  // namespace

std::vector<SubjectEntry> list_subjects() {
  std::vector<SubjectEntry> subjects;
  std::error_code ec;
  // With `ec` given, a directory that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    std::error_code not_plain;
    if (!entry.is_regular_file(not_plain)) continue;
    std::string file = entry.path().filename().string();
    // Five characters are the least that leave a name before ".NAT"; the test also keeps the
    // subtraction from wrapping below zero.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".NAT") continue;
    std::string name = file.substr(0, file.size() - 4);
    bool capitals =
        std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!capitals || !platform::is_dos_base_name(name)) continue;
    SubjectEntry subject{name, {}};
    // A record that cannot be read is still listed, with an empty title and both flags false.
    if (auto lines = platform::read_lines(file)) {
      if (!lines->empty()) subject.title = (*lines)[0];
      subject.has_use_date = lines->size() >= 2 && use_date_present((*lines)[1]);
      subject.has_chart = chart_block_present(*lines);
    }
    subjects.push_back(subject);
  }
  // The directory iterator promises no order of its own.
  std::sort(subjects.begin(), subjects.end(),
            [](const SubjectEntry& a, const SubjectEntry& b) { return a.name < b.name; });
  return subjects;
}

std::string readiness_flag(const SubjectEntry& subject) {
  // Both lacks are tested together first, or the single tests would report only one of them.
  if (!subject.has_chart && !subject.has_use_date) return "no chart yet, no use date";
  if (!subject.has_chart) return "no chart yet";
  if (!subject.has_use_date) return "no use date";
  return {};
}

}  // namespace menu
