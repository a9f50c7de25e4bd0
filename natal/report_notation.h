// The notations of the natal chart report: how a longitude, a cusp, a
// latitude, an orb and the sidereal time are printed on the chart page (the
// birth date, time and coordinates use the entry form's display forms). All
// texts are bytes of the product's 8-bit character set.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace natal {

// Byte codes of the printer's character set used by the report.
namespace code {
inline constexpr char degree_mark = char(248);
inline constexpr char retrograde_mark = char(203);
inline constexpr char exact_underline = char(205);
inline constexpr char first_sign = char(224);  // Aries; Pisces is 235
}  // namespace code

// Chart points 1 to 16; the first ten are the planets.
enum ChartPoint : int {
  kSun = 1,
  kMoon,
  kMercury,
  kVenus,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kPluto,
  kNorthNode,
  kVertex,
  kAscendant,
  kMidheaven,
  kPartOfFortune,
  kSouthNode,
};
inline constexpr int kPointCount = 16;

// The glyph of point p (1 to 16).
char point_glyph(int p);
// The glyph of sign s (1 Aries to 12 Pisces).
char sign_glyph(int s);

// Sign 1 to 12 of a longitude; the sign is ignored (retrograde values are
// negative). 360 itself, which single precision can round a value just
// below it to, counts as 0 Aries.
int sign_of(double longitude);

// "5" for 5: an integer without the leading blank.
std::string digits(int n);
// An integer as the page prints numbers: a blank before a number that is
// not negative, as in " 5" and "-5".
std::string number_with_blank(int n);
// The last two digits of n, with a leading zero: "05".
std::string two_digits(int n);
// The text padded with blanks or cut to `width` characters.
std::string padded(std::string text, std::size_t width);
// n right-aligned in `width` columns.
std::string right_aligned(int n, int width);

// Degrees and minutes of a longitude within its sign, as the report prints
// them: minutes from the fraction plus 0.0051, and "00" (degree unchanged)
// where that reaches a whole degree.
struct SignPosition {
  int sign;    // 1 to 12
  int degree;  // 0 to 29
  int minute;  // 0 to 59
};
SignPosition sign_position(double longitude);

// D2 + sign glyph + two-digit minutes: five characters.
std::string position_text(double longitude);
// " #" + house number + D3 + sign glyph + minutes: nine or ten characters.
std::string cusp_text(int house, double cusp);
// Point glyph + D3 + sign glyph + minutes + retrograde mark or blank.
std::string point_text(int p, double longitude);
// The retrograde mark for a negative stored longitude, else a blank.
char retrograde_text(double longitude);

// A stored `DD.MM` latitude as sign, degrees, degree mark, the two minute
// digits and "'", cut to six characters. The digits come from the value
// rounded to hundredths, as it was stored.
std::string latitude_text(double dd_mm);

// An angle as orbs and arcs are printed: blank, whole degrees, degree mark,
// two-digit minutes, "'"; the angle is rounded up by 0.005 first.
std::string arc_text(double degrees);

// "ST" + hours + "H" + minutes + "M" + seconds + "S" (each number with its
// leading blank), padded and cut to 17 characters.
std::string sidereal_time_text(double hours);
// Writes `text` onto `line` from column `column` (from 1) without making the
// line longer: characters past its end are dropped.
void overlay(std::string& line, int column, std::string_view text);

}  // namespace natal
