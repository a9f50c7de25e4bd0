#include "natal/report_notation.h"

#include <cmath>

namespace natal {

namespace {

// Point glyphs in point order 1 to 16.
constexpr std::array<unsigned char, kPointCount> kPointGlyphs = {
    168, 169, 170, 171, 172, 173, 174, 175, 176, 177,  // Sun to Pluto
    253,                                               // north node
    'V',                                               // Vertex
    166,                                               // Ascendant
    167,                                               // Midheaven
    252,                                               // point of Fortune
    254,                                               // south node
};

// The degree in sign right-aligned in three columns (D3).
std::string degree_text(int degree) {
  return right_aligned(degree, 3);
}

}  // namespace

char point_glyph(int p) {
  return char(kPointGlyphs.at(p - 1));
}

char sign_glyph(int s) {
  return char(static_cast<unsigned char>(code::first_sign) + (s - 1));
}

int sign_of(double longitude) {
  int whole = static_cast<int>(std::floor(std::fabs(longitude))) % 360;
  return whole / 30 + 1;
}

std::string two_digits(int n) {
  return {char('0' + n / 10 % 10), char('0' + n % 10)};
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string digits(int n) {
  return std::to_string(n);
}

std::string number_with_blank(int n) {
  return n < 0 ? digits(n) : " " + digits(n);
}

std::string right_aligned(int n, int width) {
  std::string text = digits(n);
  if (text.size() < std::size_t(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

SignPosition sign_position(double longitude) {
  double a = std::fabs(longitude);
  double whole = std::floor(a);
  int in_circle = static_cast<int>(whole) % 360;
  double fraction = a - whole + 0.0051;
  int minute = fraction >= 1 ? 0 : static_cast<int>(std::floor(fraction * 60));
  return {in_circle / 30 + 1, in_circle % 30, minute};
}

std::string position_text(double longitude) {
  SignPosition at = sign_position(longitude);
  return degree_text(at.degree).substr(1) + sign_glyph(at.sign) + two_digits(at.minute);
}

std::string cusp_text(int house, double cusp) {
  SignPosition at = sign_position(cusp);
  return " #" + digits(house) + degree_text(at.degree) + sign_glyph(at.sign) +
         two_digits(at.minute);
}

char retrograde_text(double longitude) {
  return longitude < 0 ? code::retrograde_mark : ' ';
}

std::string point_text(int p, double longitude) {
  SignPosition at = sign_position(longitude);
  return point_glyph(p) + degree_text(at.degree) + sign_glyph(at.sign) + two_digits(at.minute) +
         retrograde_text(longitude);
}

std::string latitude_text(double dd_mm) {
  long hundredths = std::lround(std::fabs(dd_mm) * 100);
  std::string text = dd_mm < 0 ? "-" : " ";
  text += digits(static_cast<int>(hundredths / 100)) + code::degree_mark +
          two_digits(static_cast<int>(hundredths % 100)) + "'";
  return text.substr(0, 6);
}

std::string arc_text(double degrees) {
  double x = degrees + 0.005;
  double whole = std::floor(x);
  int minutes = static_cast<int>(std::floor(60 * (x - whole)));
  return " " + digits(static_cast<int>(whole)) + code::degree_mark + two_digits(minutes) + "'";
}

std::string sidereal_time_text(double hours) {
  int h = static_cast<int>(std::floor(hours));
  double m = (hours - h) * 60;
  int minutes = static_cast<int>(std::floor(m));
  int seconds = static_cast<int>(std::floor((m - minutes) * 60 + 0.6));
  // The + 0.6 lifts 59.4 seconds and more to 60: carry it on, so that the
  // clock never reads 60 seconds or 60 minutes.
  if (seconds >= 60) seconds -= 60, ++minutes;
  if (minutes >= 60) minutes -= 60, ++h;
  if (h >= 24) h -= 24;
  return padded("ST" + number_with_blank(h) + "H" + number_with_blank(minutes) + "M" +
                    number_with_blank(seconds) + "S",
                17);
}

void overlay(std::string& line, int column, std::string_view text) {
  std::size_t start = column - 1;
  if (column < 1 || start >= line.size()) return;
  line.replace(start, std::min(text.size(), line.size() - start),
               text.substr(0, line.size() - start));
}

}  // namespace natal
