// The natal chart report: the 148-line chart page and the reading that the
// natal program appends to a subject record after computing its chart.
//
// The page is built by a pure function from the birth chart read out of the
// record, so that a fixed chart always gives the same bytes; `NatalReport`
// is the thin part that reads the record and appends to it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "natal/subject_record.h"
#include "platform/platform.h"

namespace natal {

// What the report reads from lines 1 to 48 of a subject record: the data
// block's texts as stored, and the chart block's numbers.
struct BirthChart {
  std::string title;
  std::string birth_date;  // YYMMDD
  std::string birth_time;  // HHMM
  std::string zone;        // as typed
  std::string longitude;   // DD.MM, negative east
  std::string latitude;    // DD.MM, negative south
  std::string place;
  double sidereal_time = 0;            // hours
  std::array<float, 6> cusps{};        // Koch cusps of houses 1 to 6, degrees
  std::array<float, 12> longitudes{};  // bodies 1 to 12, negative when retrograde
  std::array<float, 12> latitudes{};   // bodies 1 to 12, DD.MM
};

inline constexpr int kChartPageLines = 148;
inline constexpr int kReadingLines = 75;  // the reading is padded to this

// The birth chart from the lines of a subject record, or nothing when the
// record is too short or a chart line is not a number in its range.
std::optional<BirthChart> read_birth_chart(const std::vector<std::string>& record);

// The whole report block: the chart page followed by the reading. `name` is
// the file name printed on the page, `today` the date printed beside it.
// `dot` is called 25 times as the work goes on (13 times while aspects are
// searched, 12 times while houses are analysed).
std::vector<std::string> report_block(const BirthChart& chart, std::string_view name,
                                      platform::Date today, const std::function<void()>& dot = {});

// Reads the chart of the subject record `file_name` (cut at its first ".",
// then ".NAT" appended) and appends the report block to that record. A
// record whose chart block cannot be read gets nothing appended and the
// failure's action text "read file MARY.NAT,"; a failed append gives
// "write file MARY.NAT,". `today` comes from the platform clock.
FileOutcome NatalReport(std::string_view file_name, platform::Date today,
                        const std::function<void()>& dot = {});

}  // namespace natal
