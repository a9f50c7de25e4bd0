#include "builder/codes.h"

#include <array>

namespace builder {

int body_sign_glyph(int position) {
  // r l m v w j s u n p: Sun to Pluto; h Midheaven; a Ascendant; the signs;
  // Aries again.
  if (position >= 1 && position <= 10) return code::kSun + position - 1;
  if (position == 11) return code::kMidheaven;
  if (position == 12) return code::kAscendant;
  if (position >= 13 && position <= 24) return code::kAries + position - 13;
  if (position == 25) return code::kAries;
  return ' ';
}

int aspect_event_glyph(int position) {
  static constexpr std::array<int, 10> kGlyphs = {
      code::kConjunction, code::kSextile, code::kSquare,       code::kTrine,    code::kOpposition,
      code::kVoid,        code::kNewMoon, code::kFirstQuarter, code::kFullMoon, code::kLastQuarter};
  if (position < 1 || position > 10) return ' ';
  return kGlyphs[static_cast<std::size_t>(position - 1)];
}

std::string glyph_of(char body_or_sign) {
  return ch(body_sign_glyph(position_in(kBodySignCodes, body_or_sign)));
}

std::string glyph_prefix(std::string_view key) {
  std::string k(key);
  k.resize(3, ' ');
  if (k[0] == 'L') return ch(code::kMoon) + " " + glyph_of(k[2]) + "  ";
  return glyph_of(k[0]) + ch(code::kPrefixAfterBody) +
         ch(aspect_event_glyph(position_in(kAspectEventCodes, k[1]))) +
         ch(code::kPrefixAfterAspect) + glyph_of(k[2]) + "  ";
}

std::string_view weekday_name(int weekday) {
  static constexpr std::string_view kNames =
      "SUNDAY    MONDAY    TUESDAY   WEDNESDAY THURSDAY  FRIDAY    SATURDAY  ";
  if (weekday < 1 || weekday > 7) return "          ";
  return kNames.substr(static_cast<std::size_t>(weekday - 1) * 10, 10);
}

std::string_view month_name(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (month < 1 || month > 12) return "";
  return kNames[static_cast<std::size_t>(month - 1)];
}

std::string_view month_code(int month) {
  static constexpr std::string_view kCodes = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  if (month < 1 || month > 12) return "   ";
  return kCodes.substr(static_cast<std::size_t>(month - 1) * 3, 3);
}

std::string year_text(int year) {
  return std::to_string(year);
}

namespace {
// The notice of the page-id line, after code 210, and the notice at the foot
// of the considerations pages, after the product mark. Their widths are
// fixed by the page lines that carry them.
constexpr std::string_view kIdNotice = " Made for one reader only.";
constexpr std::string_view kFootNotice = " Moravel is a trademark of the planner's makers";
static_assert(kIdNotice.size() == 26);
static_assert(kFootNotice.size() == 47);
}  // namespace

const std::string_view kPageIdNotice = kIdNotice;
const std::string_view kPageFootNotice = kFootNotice;

}  // namespace builder
