// The reading that follows the chart page: one paragraph for the sign of
// each planet and of the Ascendant, and for subjects unsure of their birth
// time the Moon and Ascendant readings of the neighbouring signs.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "natal/report_chart.h"

namespace natal {

// The sentence table: 11 groups (Sun to Pluto, then the Ascendant) of 12
// entries, Aries to Pisces; entry 12·(group − 1) + sign, from 1.
inline constexpr int kReadingGroups = 11;
extern const std::array<std::string_view, 12 * kReadingGroups> kReadingEntries;

// The entry for group 1 to 11 and sign 1 to 12.
std::string_view reading_entry(int group, int sign);

// The text broken into lines of at most 45 characters after a three-blank
// indent, at the last blank that fits (a text without one is cut at 45).
std::vector<std::string> break_lines(std::string_view text);

// "   (" + point glyph + sign glyph + ") " + the entry, for point 1 to 10 or
// the Ascendant.
std::string reading_line(int point, int sign);

// The whole section, padded with lines of one blank to 75 lines.
std::vector<std::string> reading_section(const ReportPoints& points);

}  // namespace natal
