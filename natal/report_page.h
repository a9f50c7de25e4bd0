// The chart page of the natal report: a fixed 148-line template of box
// lines and labels, overwritten in place with the house chart, the aspect
// list, the cusp and planet tables and the analysis.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "natal/report.h"
#include "natal/report_chart.h"

namespace natal {

// One row of the template, written as its pieces: byte codes in decimal,
// "sp" for a blank, "*n" after a piece to repeat it n times, and literal text
// in single quotes. `length` is the line's length, the limit for overlays.
struct TemplateRow {
  int first_line;
  int last_line;
  int length;
  const char* pieces;
};
std::span<const TemplateRow> template_rows();
std::string expand_pieces(std::string_view pieces);

// The 148 lines of the template (entry 0 is line 1); lines the template does
// not set are empty.
std::vector<std::string> page_template();

// The finished chart page. `dot` is called 25 times.
std::vector<std::string> chart_page(const BirthChart& chart, const ReportPoints& points,
                                    std::string_view name, platform::Date today,
                                    const std::function<void()>& dot);

}  // namespace natal
