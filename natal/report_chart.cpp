#include "natal/report_chart.h"

#include <cmath>
#include <utility>

namespace natal {

namespace {

constexpr int kNone = 0;
enum Element { kFire, kEarth, kAir, kWater };
enum Quality { kCardinal, kFixed, kMutable };
enum Polarity { kPositive, kNegative };

struct SignProperties {
  Element element;
  Quality quality;
  Polarity polarity;
  int dignity;  // the planet in dignity, also the sign's ruler
  int detriment;
  int exaltation;
  int fall;
};

// Signs 1 Aries to 12 Pisces.
constexpr std::array<SignProperties, 12> kSigns = {{
    {kFire, kCardinal, kPositive, kMars, kVenus, kSun, kSaturn},       // Aries
    {kEarth, kFixed, kNegative, kVenus, kPluto, kMoon, kUranus},       // Taurus
    {kAir, kMutable, kPositive, kMercury, kJupiter, kNone, kNone},     // Gemini
    {kWater, kCardinal, kNegative, kMoon, kSaturn, kJupiter, kMars},   // Cancer
    {kFire, kFixed, kPositive, kSun, kUranus, kNone, kMercury},        // Leo
    {kEarth, kMutable, kNegative, kMercury, kNeptune, kNone, kVenus},  // Virgo
    {kAir, kCardinal, kPositive, kVenus, kMars, kSaturn, kSun},        // Libra
    {kWater, kFixed, kNegative, kPluto, kVenus, kUranus, kMoon},       // Scorpio
    {kFire, kMutable, kPositive, kJupiter, kMercury, kNone, kNone},    // Sagittarius
    {kEarth, kCardinal, kNegative, kSaturn, kMoon, kMars, kJupiter},   // Capricorn
    {kAir, kFixed, kPositive, kUranus, kSun, kMercury, kNone},         // Aquarius
    {kWater, kMutable, kNegative, kNeptune, kMercury, kVenus, kNone},  // Pisces
}};

const SignProperties& sign_properties(double longitude) {
  return kSigns[sign_of(longitude) - 1];
}

int ruler_of(double longitude) {
  return sign_properties(longitude).dignity;
}

// Critical degrees: 11.85 to 13.85 degrees of every sign, ends included.
// The ends are held in single precision like the longitude compared with
// them, so that a planet stored at 13.85 or 41.85 lies on its end and not a
// float's tail beside it.
bool at_critical_degree(float longitude) {
  float a = std::fabs(longitude);
  for (int k = 0; k < 12; ++k) {
    float first = static_cast<float>(30 * k + 11.85);
    float last = static_cast<float>(30 * k + 13.85);
    if (a >= first && a <= last) return true;
  }
  return false;
}

// A derived longitude brought into [0, 360) and held in single precision;
// a value just below 360 that rounds up to it there is 0.
float circle_value(double degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  float value = static_cast<float>(degrees);
  return value >= 360.0f ? 0.0f : value;
}

double magnitude(float longitude) {
  return std::fabs(static_cast<double>(longitude));
}

// Angular distance of two longitudes, 0 to 180, rounded to hundredths.
double separation(float a, float b) {
  double s = std::fabs(magnitude(a) - magnitude(b));
  if (s > 180) s = std::fabs(s - 360);
  return std::floor(100 * s + 0.5) / 100;
}

void sort_house(const ReportPoints& points, HouseSlots& slots) {
  // Ascending longitude, but never across 0 Aries: a pair more than 60
  // degrees apart lies on both sides of it and keeps its order.
  for (int i = 0; i < 11; ++i) {
    for (int j = i + 1; j < 12; ++j) {
      if (slots[j] == 0) continue;
      double li = magnitude(points.longitude[slots[i]]);
      double lj = magnitude(points.longitude[slots[j]]);
      if (lj < li && li - lj < 60) std::swap(slots[i], slots[j]);
    }
  }
}

}  // namespace

ReportPoints derive_points(const BirthChart& chart) {
  ReportPoints points;
  for (int h = 1; h <= 6; ++h) {
    points.cusp[h] = chart.cusps[h - 1];
    points.cusp[h + 6] = circle_value(static_cast<double>(chart.cusps[h - 1]) + 180);
  }
  points.cusp[13] = points.cusp[1];
  for (int p = 1; p <= 12; ++p) {
    points.longitude[p] = chart.longitudes[p - 1];
    points.latitude[p] = chart.latitudes[p - 1];
  }
  points.longitude[kAscendant] = points.cusp[1];
  points.longitude[kMidheaven] = points.cusp[10];
  points.longitude[kPartOfFortune] =
      circle_value(magnitude(points.longitude[kMoon]) - magnitude(points.longitude[kSun]) +
                   magnitude(points.longitude[kAscendant]));
  points.longitude[kSouthNode] = circle_value(magnitude(points.longitude[kNorthNode]) + 180);
  return points;
}

HouseMembers house_members(const ReportPoints& points) {
  HouseMembers houses{};
  for (int h = 1; h <= 12; ++h) {
    double start = points.cusp[h];
    double end = points.cusp[h + 1];
    if (end < start) end += 360;
    int filled = 0;
    for (int p = 1; p <= kPointCount && filled < 12; ++p) {
      double x = magnitude(points.longitude[p]);
      if (x < start) x += 360;
      if (start <= x && x < end) houses[h][filled++] = p;
    }
    sort_house(points, houses[h]);
  }
  return houses;
}

int aspect_orb(int p, int q, int aspect) {
  const auto& orbs = kAspects[aspect - 1].orbs;
  bool luminary = p == kSun || p == kMoon;
  bool angle_or_fortune = q >= kAscendant && q <= kPartOfFortune;
  if (p == kSun && q == kMoon) return orbs[2];
  if (q == kNorthNode || q == kVertex || q == kSouthNode) return 2;
  if (luminary && angle_or_fortune) return 8;
  if (luminary) return orbs[1];
  if (angle_or_fortune) return 6;
  return orbs[0];
}

std::vector<Aspect> find_aspects(const ReportPoints& points, const std::function<void()>& dot) {
  std::vector<Aspect> found;
  for (int p = 1; p <= kAscendant; ++p) {
    if (dot) dot();
    // The node and the Vertex take part only as the second point of a pair.
    if (p == kNorthNode || p == kVertex) continue;
    for (int q = p + 1; q <= kPointCount; ++q) {
      double s = separation(points.longitude[p], points.longitude[q]);
      for (int a = 1; a <= int(kAspects.size()); ++a) {
        double deviation = std::fabs(s - kAspects[a - 1].angle);
        if (deviation >= aspect_orb(p, q, a)) continue;
        std::string cell = {point_glyph(p), char(kAspects[a - 1].glyph), point_glyph(q)};
        found.push_back({p, q, a, std::floor(deviation + 0.005) == 0, cell + arc_text(deviation)});
      }
    }
  }
  return found;
}

int table_row(int p) {
  constexpr std::array<int, kPointCount> kRows = {1, 2,  3,  4,  5,  6,  7,  8,
                                                  9, 10, 13, 15, 11, 12, 16, 14};
  return kRows.at(p - 1);
}

int grid_column(int p) {
  return p == kAscendant ? 11 : p;
}

PlanetSummary summarise_planets(const ReportPoints& points, const HouseMembers& houses,
                                const std::function<void()>& dot) {
  PlanetSummary summary;
  double midheaven = magnitude(points.longitude[kMidheaven]);
  for (int h = 1; h <= 12; ++h) {
    if (dot) dot();
    for (int p : houses[h]) {
      if (p == 0) break;
      if (p > kPluto) continue;
      double a = magnitude(points.longitude[p]);
      char glyph = point_glyph(p);

      double arc = std::fabs(a - midheaven);
      if (arc > 180) arc = 360 - arc;
      if (arc < summary.elevation_arc) summary.elevation_arc = arc, summary.most_elevated = p;

      if (at_critical_degree(points.longitude[p])) summary.critical_degree += glyph;

      int quadrant = (h - 1) / 3;
      summary.quadrant_lists[quadrant] += glyph;
      ++summary.quadrant_counts[quadrant];

      std::string* house_type[] = {&summary.angular, &summary.succedent, &summary.cadent};
      *house_type[(h - 1) % 3] += glyph;

      const SignProperties& sign = sign_properties(a);
      if (sign.dignity == p)
        summary.dignity += glyph;
      else if (sign.detriment == p)
        summary.detriment += glyph;
      if (sign.exaltation == p)
        summary.exaltation += glyph;
      else if (sign.fall == p)
        summary.fall += glyph;
      ++summary.elements[sign.element];
      ++summary.qualities[sign.quality];
      ++summary.polarities[sign.polarity];

      for (int q = p + 1; q <= kPluto; ++q) {
        if (sign.dignity == q && ruler_of(points.longitude[q]) == p)
          summary.mutual_reception += std::string{glyph, point_glyph(q), ' '};
      }
    }
  }
  summary.ruler = ruler_of(points.longitude[kAscendant]);
  return summary;
}

}  // namespace natal
