// The character codes of the planner files and forecast reports, the code
// strings of the motions day file and the names printed on the pages, each
// named once. Codes 179 to 218 are the box lines of code page 437; the
// others are marks that the print program draws.
#pragma once

#include <string>
#include <string_view>

namespace builder {

// One character of code n, as a text to concatenate.
inline std::string ch(int code, std::size_t count = 1) {
  return std::string(count, static_cast<char>(static_cast<unsigned char>(code)));
}
inline unsigned char code_of(char c) {
  return static_cast<unsigned char>(c);
}

namespace code {
// Single box lines.
constexpr int kVertical = 179;
constexpr int kRightTee = 180;
constexpr int kTopRight = 191;
constexpr int kBottomLeft = 192;
constexpr int kBottomTee = 193;
constexpr int kTopTee = 194;
constexpr int kLeftTee = 195;
constexpr int kHorizontal = 196;
constexpr int kCross = 197;
constexpr int kBottomRight = 217;
constexpr int kTopLeft = 218;
// Double lines: the binding edge of the form pages, the top of the notes box.
constexpr int kDoubleVertical = 186;
constexpr int kDoubleHorizontal = 205;
// The tick box of the notes box.
constexpr int kTickBox = 223;
// Moon phase glyphs: new Moon, first quarter, full Moon, last quarter.
constexpr int kNewMoon = 160;
constexpr int kFirstQuarter = 161;
constexpr int kFullMoon = 162;
constexpr int kLastQuarter = 163;
// Body glyphs.
constexpr int kAscendant = 166;
constexpr int kMidheaven = 167;
constexpr int kSun = 168;
constexpr int kMoon = 169;
constexpr int kMercury = 170;
// Sign glyphs run from Aries to Pisces.
constexpr int kAries = 224;
// Aspect glyphs.
constexpr int kConjunction = 236;
constexpr int kSextile = 237;
constexpr int kSquare = 238;
constexpr int kTrine = 239;
constexpr int kOpposition = 240;
// Moon void of course.
constexpr int kVoid = 249;
// Between the Moon glyph and a sign glyph: the Moon enters that sign.
constexpr int kEnters = 188;
// Behind the Mercury glyph: retrograde that day, turning direct that day.
constexpr int kRetrograde = 203;
constexpr int kDirect = 206;
// Separators of the glyph prefix: body, 211, aspect, 222, natal point.
constexpr int kPrefixAfterBody = 211;
constexpr int kPrefixAfterAspect = 222;
// Exact moment; in force before the first row; goes on after the last row.
constexpr int kExact = 241;
constexpr int kBefore = 242;
constexpr int kAfter = 243;
// Page-tab edges: appointments and month grid pages, considerations pages.
constexpr int kTabLeft = 244;
constexpr int kTabRight = 245;
// The product mark in front of " Moravel", and the mark right after it.
constexpr int kProductMark = 247;
constexpr int kTrademark = 251;
// In front of the 26-character notice of the page-id line.
constexpr int kNoticeMark = 210;
// The three intensity curves.
constexpr int kCurveCarnal = 200;
constexpr int kCurveEmotion = 201;
constexpr int kCurveMental = 202;
}  // namespace code

// Bodies and points 1-12 (r Sun ... p Pluto, h Midheaven, a Ascendant),
// signs 13-24 (A Aries ... P Pisces), and Aries again at 25.
constexpr std::string_view kBodySignCodes = "rlmvwjsunphaATGMLVBWSCQPA";
// The moving bodies (Sun to Pluto) and the natal points (they and h, a) of
// a transit key.
constexpr std::string_view kMovingBodyCodes = kBodySignCodes.substr(0, 10);
constexpr std::string_view kNatalPointCodes = kBodySignCodes.substr(0, 12);
// Aspects and Moon events.
constexpr std::string_view kAspectEventCodes = "cxstoV0)@(";
// The five aspects among them.
constexpr std::string_view kAspectCodes = kAspectEventCodes.substr(0, 5);
// The Moon phases among them, in phase order (1 new ... 4 last quarter).
constexpr std::string_view kPhaseCodes = "0)@(";

// The product mark, " Moravel" and the mark after it, as every page prints them.
inline std::string product_name() {
  return ch(code::kProductMark) + " Moravel" + ch(code::kTrademark);
}

// Position (from 1) of c in a code string, 0 when absent.
inline int position_in(std::string_view codes, char c) {
  std::size_t i = codes.find(c);
  return i == std::string_view::npos ? 0 : static_cast<int>(i) + 1;
}

// The glyph code of position 1-25 of kBodySignCodes.
int body_sign_glyph(int position);
// The glyph code of position 1-10 of kAspectEventCodes.
int aspect_event_glyph(int position);
// The glyph of a body or sign letter; a blank for an unknown letter.
std::string glyph_of(char body_or_sign);
// The phase glyph of a phase number 1-4.
inline int phase_glyph(int phase) {
  return code::kNewMoon + phase - 1;
}

// The glyph prefix of a three-character key: for a key whose first
// character is not "L", body glyph, 211, aspect glyph, 222, natal point
// glyph and two blanks (7 characters); for a key beginning "L", the Moon
// glyph, a blank, the sign glyph and two blanks (5 characters).
std::string glyph_prefix(std::string_view key);

// "SUNDAY    " ... "SATURDAY  " (10 characters) of weekday 1-7.
std::string_view weekday_name(int weekday);
// "January" ... "December", without trailing blanks, of month 1-12.
std::string_view month_name(int month);
// "JAN" ... "DEC".
std::string_view month_code(int month);
// The year as printed: "19" + the two digits for 1900 to 1999, the four
// digits otherwise ("1991", "2000").
std::string year_text(int year);

// The page notices of the page-id lines, 26 and 47 characters.
extern const std::string_view kPageIdNotice;
extern const std::string_view kPageFootNotice;

}  // namespace builder
