#include "builder/intensity_graph.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "builder/codes.h"
#include "shared/date_text.h"

namespace builder {
namespace {

// The three curves: period in days, angular step per day (2 pi / period,
// as the single-precision value every machine stores alike) and glyph.
struct Curve {
  int period;
  float step;
  int glyph;
};
constexpr Curve kCurves[3] = {
    {.period = 23, .step = 0.27318188f, .glyph = code::kCurveCarnal},
    {.period = 28, .step = 0.22439940f, .glyph = code::kCurveEmotion},
    {.period = 33, .step = 0.19039950f, .glyph = code::kCurveMental},
};

// Weekday letters from Sunday, enough for a 31-day month that begins on a
// Saturday (positions 7 to 37).
constexpr std::string_view kWeekdayLetters = "SMTWTFSSMTWTFSSMTWTFSSMTWTFSSMTWTFSSMTWTFSS";

// The axis of row 5: a cross on Saturdays and Sundays, a line on weekdays.
std::string axis_text() {
  std::string axis;
  for (int i = 0; i < 43; ++i) {
    const int in_week = i % 7;
    axis += ch(in_week == 0 || in_week == 6 ? code::kCross : code::kHorizontal);
  }
  return axis;
}

}  // namespace

int intensity_row(float value) {
  const double v = value;
  const double e = v < 0 ? -0.05 : 0.05;
  return static_cast<int>(std::nearbyint((-(v + e) / 0.2 + 12) / 2 - 1));
}

void thin_marks(std::vector<bool>& marks) {
  for (std::size_t d = 1; d + 2 < marks.size(); ++d) {
    if (marks[d] && marks[d + 1] && marks[d + 2]) marks[d] = marks[d + 2] = false;
    if (marks[d] && marks[d + 1]) marks[d + 1] = false;
  }
}

std::array<std::string, 9> intensity_graph(long birth_day_number, int year, int month) {
  const long first = shared::day_number(year, month, 1);
  const int w = shared::weekday(first);
  const int days = shared::days_in_month(year, month);
  const std::size_t width = static_cast<std::size_t>(days);

  std::array<std::string, 9> lines;
  const std::string axis = axis_text();
  for (int i = w; i <= w + days - 1; ++i) {
    lines[0] += kWeekdayLetters[static_cast<std::size_t>(i - 1)];
    lines[4] += axis[static_cast<std::size_t>(i - 1)];
  }
  for (int k = 1; k <= days; ++k) lines[8] += static_cast<char>('0' + k % 10);

  // The marks of each curve on each row (1 to 9), by day 0 to D + 2 so that
  // the thinning may look two days past the month's end.
  std::vector<bool> marks[3][10];
  for (auto& curve : marks)
    for (auto& row : curve) row.assign(width + 3, false);

  // Days from the birth day to the 1st of the month; negative when the
  // subject is born after it. Kept in a long so that subjects more than
  // 32,767 days old get their curves too.
  const long t = first - birth_day_number;
  for (int c = 0; c < 3; ++c) {
    const long r = t % kCurves[c].period;  // with the sign of t
    for (int d = 0; d < days; ++d) {
      const long k = d + r;
      const float a = static_cast<float>(static_cast<double>(k) * kCurves[c].step);
      const float v = static_cast<float>(std::sin(static_cast<double>(a)));
      marks[c][intensity_row(v)][static_cast<std::size_t>(d + 1)] = true;
    }
    for (auto& row : marks[c]) thin_marks(row);
  }

  // The labels of the right-hand column; their first letters spell BIORHYTHM.
  const std::string labels[9] = {"B",
                                 "I   + strong",
                                 "O",
                                 "R  " + ch(code::kCurveCarnal) + " CARNAL",
                                 "H  " + ch(code::kCurveEmotion) + " EMOTION",
                                 "Y  " + ch(code::kCurveMental) + " MENTAL",
                                 "T",
                                 "H   - adagio",
                                 "M"};
  for (int row = 1; row <= 9; ++row) {
    std::string& line = lines[static_cast<std::size_t>(row - 1)];
    line.resize(width, ' ');
    // A later curve overwrites an earlier one in the same cell.
    for (int d = 1; d <= days; ++d)
      for (int c = 0; c < 3; ++c)
        if (marks[c][row][static_cast<std::size_t>(d)])
          line[static_cast<std::size_t>(d - 1)] = static_cast<char>(kCurves[c].glyph);
    line += ch(code::kVertical) + labels[row - 1];
  }
  return lines;
}

}  // namespace builder
