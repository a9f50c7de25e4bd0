#include "natal/report_page.h"

#include <array>
#include <cstdlib>

#include "natal/field_checks.h"

namespace natal {

namespace {

// The fixed lines of the chart page, laid out as they are drawn. Lines 108
// to 139 (the planet table and its aspect grid) are built by rule below.
constexpr TemplateRow kTemplate[] = {
    {4, 4, 34, "sp*12 247 sp 'Moravel' 251 sp 'Natal Chart'"},
    {10, 10, 45, "218 196*10 191 196*10 191 196*10 191 196*10 191"},
    {11, 23, 45, "179 sp*10 179 sp*10 179 sp*10 179 sp*10 179"},
    {24, 24, 45, "218 196*10 197 196*10 193 196*10 197 196*10 217"},
    {25, 37, 45, "179 sp*10 179 sp*21 179 sp*10 179"},
    {38, 38, 45, "218 196*10 180 sp*21 195 196*10 217"},
    {39, 51, 45, "179 sp*10 179 sp*21 179 sp*10 179"},
    {52, 52, 45, "218 196*10 197 196*10 194 196*10 197 196*10 217"},
    {53, 65, 45, "179 sp*10 179 sp*10 179 sp*10 179 sp*10 179"},
    {66, 66, 45, "192 196*10 192 196*10 192 196*10 192 196*10 217"},
    {71, 71, 49, "'(c) Moravel. For the personal use of the subject.'"},
    {72, 72, 49, "'No copies or sale without our written permission.'"},
    {77, 77, 42, "'Koch Cusps' sp*3 'Elements' sp*7 'Planet Weights'"},
    {78, 78, 50,
     "218 196*2 194 196*5 191 sp*2 218 196*5 194 196*2 191 sp*5 218 196*10 194 196*10 191"},
    {79, 79, 50,
     "179 sp '1' 179 sp*5 179 sp*2 179 'Fire ' 179 sp*2 179 sp*5 179 'Dignity' sp*3 179 sp*10 179"},
    {80, 80, 50,
     "195 196*2 197 196*5 180 sp*2 179 'Earth' 179 sp*2 179 sp*5 179 'Detriment ' 179 sp*10 179"},
    {81, 81, 50,
     "179 sp '2' 179 sp*5 179 sp*2 179 'Air' sp*2 179 sp*2 179 sp*5 179 'Exaltation' 179 sp*10 "
     "179"},
    {82, 82, 50,
     "195 196*2 197 196*5 180 sp*2 179 'Water' 179 sp*2 179 sp*5 179 'Fall' sp*6 179 sp*10 179"},
    {83, 83, 50,
     "179 sp '3' 179 sp*5 179 sp*2 192 196*5 193 196*2 217 sp*5 192 196*10 193 196*10 217"},
    {84, 84, 10, "195 196*2 197 196*5 180"},
    {85, 85, 41, "179 sp '4' 179 sp*5 179 sp*3 'Quality' sp*8 'House Weights'"},
    {86, 86, 50,
     "195 196*2 197 196*5 180 sp*2 218 196*8 194 196*2 191 sp*2 218 196*10 194 196*10 191"},
    {87, 87, 50,
     "179 sp '5' 179 sp*5 179 sp*2 179 'Cardinal' 179 sp*2 179 sp*2 179 'Angular' sp*3 179 sp*10 "
     "179"},
    {88, 88, 50,
     "195 196*2 197 196*5 180 sp*2 179 'Fixed' sp*3 179 sp*2 179 sp*2 179 'Cadent' sp*4 179 sp*10 "
     "179"},
    {89, 89, 50,
     "179 sp '6' 179 sp*5 179 sp*2 179 'Mutable ' 179 sp*2 179 sp*2 179 'Succendent' 179 sp*10 "
     "179"},
    {90, 90, 50,
     "195 196*2 197 196*5 180 sp*2 192 196*8 193 196*2 217 sp*2 192 196*10 193 196*10 217"},
    {91, 91, 10, "179 sp '7' 179 sp*5 179"},
    {92, 92, 50, "195 196*2 197 196*5 180 sp*3 'Polarity' sp*17 179 sp*11"},
    {93, 93, 43, "179 sp '8' 179 sp*5 179 sp*2 218 196*8 194 196*2 191 sp*13 179 sp*4"},
    {94, 94, 43, "195 196*2 197 196*5 180 sp*2 179 'Positive' 179 sp*2 179 sp*9 196*4 197 196*4"},
    {95, 95, 43, "179 sp '9' 179 sp*5 179 sp*2 179 'Negative' 179 sp*2 179 sp*13 179 sp*4"},
    {96, 96, 50, "195 196*2 197 196*5 180 sp*2 192 196*8 193 196*2 217 sp*13 179 sp*11"},
    {97, 97, 10, "179 '10' 179 sp*5 179"},
    {98, 98, 50, "195 196*2 197 196*5 180 sp*2 218 196*16 194 196*19 191"},
    {99, 99, 50, "179 '11' 179 sp*5 179 sp*2 179 'Critical Degree ' 179 sp*19 179"},
    {100, 100, 50, "195 196*2 197 196*5 180 sp*2 179 'Mutual Reception' 179 sp*19 179"},
    {101, 101, 50, "179 '12' 179 sp*5 179 sp*2 179 'Most Elevated' sp*3 179 sp*19 179"},
    {102, 102, 50, "192 196*2 193 196*5 217 sp*2 179 'Ruler' sp*11 179 sp*19 179"},
    {103, 103, 50, "sp*12 192 196*16 193 196*19 217"},
    {106, 106, 20, "sp*4 'POSITION' sp*3 'HOUSE'"},
    {107, 107, 19, "218 196 194 196*12 194 196*2 191"},
};

// Planet table row labels, rows 1 to 16; the point of Fortune's second word
// stands on the closing line below it.
constexpr std::array<std::string_view, 16> kRowLabels = {
    "SUN",          "MOON",         "MERCURY", "VENUS",  "MARS",      "JUPITER",
    "SATURN",       "URANUS",       "NEPTUNE", "PLUTO",  "ASCENDANT", "MIDHEAVEN",
    "\251 N. NODE", "\251 S. NODE", "VERTEX",  "PART OF"};

// Table rows by row number: the point shown there.
constexpr std::array<int, 16> kRowPoints = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 11, 16, 12, 15};

// The aspect legend beside the first rows of the planet table.
struct LegendRow {
  int angle;
  unsigned char glyph;
  const char* word;
};
constexpr std::array<LegendRow, 6> kLegend = {{
    {0, 236, "conjunct"},
    {60, 237, "sextile"},
    {90, 238, "square"},
    {120, 239, "trine"},
    {150, 219, "quincunx"},
    {180, 240, "opposite"},
}};
constexpr int kLegendColumn = 34;

// Cell columns of the square house chart, left to right.
constexpr std::array<int, 4> kCellColumns = {2, 13, 24, 35};
constexpr int kAspectCells = 54;

std::string bytes(std::initializer_list<int> codes) {
  std::string text;
  for (int c : codes) text += char(c);
  return text;
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Grid pairs of table row r: one per point that can stand before it.
int grid_pairs(int r) {
  return r <= 11 ? r - 1 : 11;
}

std::string row_line(int r) {
  std::string line = bytes({179}) + point_glyph(kRowPoints[r - 1]) + bytes({179}) +
                     std::string(12, ' ') + bytes({179}) + "  " + bytes({179});
  return line + repeated(bytes({' ', 179}), grid_pairs(r)) + std::string(kRowLabels[r - 1]);
}

std::string separator_line(int r) {
  std::string line =
      bytes({195, 196, 197}) + std::string(12, char(196)) + bytes({197, 196, 196, 197});
  line += repeated(bytes({196, 197}), std::min(grid_pairs(r), 10));
  return line + (r <= 11 ? bytes({196, 191}) : bytes({196, 180}));
}

std::string closing_line() {
  return bytes({192, 196, 193}) + std::string(12, char(196)) + bytes({193, 196, 196, 193}) +
         repeated(bytes({196, 193}), 10) + bytes({196, 217}) + "FORTUNE";
}

std::string legend_line(int k) {
  if (k == 0)
    return bytes({218, 196, 196, 196, 194, 196, 194}) + std::string(8, char(196)) + bytes({191});
  if (k == 7)
    return bytes({192, 196, 196, 196, 193, 196, 193}) + std::string(8, char(196)) + bytes({217});
  const LegendRow& row = kLegend[k - 1];
  std::string word = row.word;
  word.resize(8, ' ');
  return bytes({179}) + right_aligned(row.angle, 3) + bytes({179, row.glyph, 179}) + word +
         bytes({179});
}

void add_planet_table(std::vector<std::string>& page) {
  for (int r = 1; r <= 16; ++r) {
    page[106 + 2 * r - 1] = row_line(r);
    page[107 + 2 * r - 1] = r < 16 ? separator_line(r) : closing_line();
  }
  for (int k = 0; k < 8; ++k) {
    std::string& line = page[108 + k - 1];
    line.resize(kLegendColumn - 1, ' ');
    line += legend_line(k);
  }
}

// The page being filled: lines numbered from 1, every write an overlay.
class Page {
 public:
  explicit Page(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void write(int line, int column, std::string_view text) {
    overlay(lines_[line - 1], column, text);
  }
  void set(int line, std::string text) { lines_[line - 1] = std::move(text); }
  const std::string& line(int n) const { return lines_[n - 1]; }
  std::vector<std::string> lines() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

void write_header(Page& page, const BirthChart& chart, std::string_view name,
                  platform::Date today) {
  page.set(6, " " + chart.title);
  page.set(7, " " + birth_date_display(chart.birth_date) + "  " + time_display(chart.birth_time) +
                  "  zone " + chart.zone + "  " + sidereal_time_text(chart.sidereal_time));
  page.set(8, padded(" " + chart.place, 50));
  bool room_before_name_ends = page.line(8).substr(32, 4) == "    ";
  page.write(
      8, room_before_name_ends ? 34 : 37,
      coordinate_display(chart.latitude, 'N', 'S') + coordinate_display(chart.longitude, 'W', 'E'));
  page.set(70, std::string(name) + "     " + two_digits(today.month) + "-" + two_digits(today.day) +
                   "-" + std::to_string(today.year));
}

// Aspect cells in the chart's middle, two per row from row 25 to row 51.
void write_aspect_cells(Page& page, const std::vector<Aspect>& aspects) {
  for (int k = 0; k < kAspectCells; ++k) {
    int row = 25 + k / 2;
    int column = kCellColumns[1 + k % 2];
    page.write(row, column, k < int(aspects.size()) ? " " + aspects[k].cell : " ");
  }
}

// One band of the house chart: the cusp texts on `cusp_row`, then the points
// of each house slot by slot on the twelve rows below. A house of 0 leaves
// its cell to the aspect list.
void write_house_band(Page& page, const ReportPoints& points, const HouseMembers& houses,
                      int cusp_row, std::array<int, 4> band) {
  for (int c = 0; c < 4; ++c) {
    int h = band[c];
    if (h == 0) continue;
    page.write(cusp_row, kCellColumns[c], cusp_text(h, points.cusp[h]));
    for (int k = 1; k <= 12; ++k) {
      int p = houses[h][k - 1];
      if (p != 0) page.write(cusp_row + k, kCellColumns[c], point_text(p, points.longitude[p]));
    }
  }
}

void write_house_chart(Page& page, const ReportPoints& points, const HouseMembers& houses,
                       const std::vector<Aspect>& aspects) {
  write_house_band(page, points, houses, 11, {11, 10, 9, 8});
  write_house_band(page, points, houses, 25, {12, 0, 0, 7});
  write_aspect_cells(page, aspects);
  write_house_band(page, points, houses, 39, {1, 0, 0, 6});
  write_house_band(page, points, houses, 53, {2, 3, 4, 5});
}

void write_cusp_table(Page& page, const ReportPoints& points) {
  for (int h = 1; h <= 12; ++h) page.write(77 + 2 * h, 5, position_text(points.cusp[h]));
}

void write_table_rows(Page& page, const ReportPoints& points, const HouseMembers& houses) {
  for (int h = 1; h <= 12; ++h) {
    for (int p : houses[h]) {
      if (p == 0) break;
      int line = 106 + 2 * table_row(p);
      float longitude = points.longitude[p];
      page.write(line, 4, position_text(longitude) + retrograde_text(longitude));
      if (p >= 2 && p <= 10) page.write(line, 10, latitude_text(points.latitude[p]));
      page.write(line, 17, right_aligned(h, 2));
    }
  }
}

// Every aspect is marked in the grid, also those past the 54 cells shown.
void write_aspect_grid(Page& page, const std::vector<Aspect>& aspects) {
  for (const Aspect& aspect : aspects) {
    int line = 106 + 2 * table_row(aspect.q);
    int column = 18 + 2 * grid_column(aspect.p);
    page.write(line, column, std::string(1, char(kAspects[aspect.aspect - 1].glyph)));
    if (aspect.exact) page.write(line + 1, column, std::string(1, code::exact_underline));
  }
}

void write_quadrants(Page& page, const PlanetSummary& summary) {
  const auto& count = summary.quadrant_counts;
  const auto& list = summary.quadrant_lists;
  // Lower left houses 1-3, lower right 4-6, upper right 7-9, upper left 10-12;
  // the left-hand lists end at column 35, next to the cross.
  page.write(95, 36, right_aligned(count[0], 2));
  page.write(96, 36 - count[0], list[0]);
  page.write(95, 40, right_aligned(count[1], 2));
  page.write(96, count[1] >= 8 ? 40 : 43, list[1]);
  page.write(93, 40, right_aligned(count[2], 2));
  page.write(92, count[2] >= 8 ? 40 : 43, list[2]);
  page.write(93, 36, right_aligned(count[3], 2));
  page.write(92, 36 - count[3], list[3]);
}

void write_mutual_reception(Page& page, std::string list) {
  if (list.size() <= 18) {
    page.write(100, 31, list);
    return;
  }
  list = padded(list, 30);
  page.write(100, 31, list.substr(0, 18));
  page.write(101, 44, list.substr(18, 6));
  page.write(102, 44, list.substr(24, 6));
}

void write_summary(Page& page, const PlanetSummary& summary) {
  for (int e = 0; e < 4; ++e) page.write(79 + e, 20, right_aligned(summary.elements[e], 2));
  for (int q = 0; q < 3; ++q) page.write(87 + q, 23, right_aligned(summary.qualities[q], 2));
  for (int p = 0; p < 2; ++p) page.write(94 + p, 23, right_aligned(summary.polarities[p], 2));
  page.write(79, 40, summary.dignity);
  page.write(80, 40, summary.detriment);
  page.write(81, 40, summary.exaltation);
  page.write(82, 40, summary.fall);
  page.write(87, 40, summary.angular);
  page.write(88, 40, summary.cadent);
  page.write(89, 40, summary.succedent);
  write_quadrants(page, summary);
  page.write(99, 31, summary.critical_degree);
  write_mutual_reception(page, summary.mutual_reception);
  if (summary.most_elevated != 0)
    page.write(101, 31, point_glyph(summary.most_elevated) + arc_text(summary.elevation_arc));
  if (summary.ruler != 0) page.write(102, 31, std::string(1, point_glyph(summary.ruler)));
}

}  // namespace

std::span<const TemplateRow> template_rows() {
  return kTemplate;
}

std::string expand_pieces(std::string_view pieces) {
  std::string text;
  std::size_t i = 0;
  while (i < pieces.size()) {
    if (pieces[i] == ' ') {
      ++i;
      continue;
    }
    if (pieces[i] == '\'') {
      std::size_t close = pieces.find('\'', i + 1);
      text += pieces.substr(i + 1, close - i - 1);
      i = close + 1;
      continue;
    }
    std::size_t end = std::min(pieces.find(' ', i), pieces.size());
    std::string_view token = pieces.substr(i, end - i);
    i = end;
    std::size_t star = token.find('*');
    std::string_view name = token.substr(0, star);
    int times =
        star == std::string_view::npos ? 1 : std::atoi(std::string(token.substr(star + 1)).c_str());
    std::string piece =
        name == "sp" ? " " : std::string(1, char(std::atoi(std::string(name).c_str())));
    text += repeated(piece, times);
  }
  return text;
}

std::vector<std::string> page_template() {
  std::vector<std::string> page(kChartPageLines);
  for (const TemplateRow& row : kTemplate) {
    std::string line = expand_pieces(row.pieces);
    for (int n = row.first_line; n <= row.last_line; ++n) page[n - 1] = line;
  }
  add_planet_table(page);
  return page;
}

std::vector<std::string> chart_page(const BirthChart& chart, const ReportPoints& points,
                                    std::string_view name, platform::Date today,
                                    const std::function<void()>& dot) {
  Page page(page_template());
  std::vector<Aspect> aspects = find_aspects(points, dot);
  write_header(page, chart, name, today);
  HouseMembers houses = house_members(points);
  write_house_chart(page, points, houses, aspects);
  write_cusp_table(page, points);
  PlanetSummary summary = summarise_planets(points, houses, dot);
  write_table_rows(page, points, houses);
  write_aspect_grid(page, aspects);
  write_summary(page, summary);
  return std::move(page).lines();
}

}  // namespace natal
