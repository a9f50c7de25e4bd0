// The end of a planner month: the month text, the bars of the month grid,
// the rear pages with the text that did not fit, the notes pages, the
// natal chart pages, the flyer and order pages, and the month grid page and
// month considerations page written back into records 223 to 370.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/considerations.h"
#include "builder/page_file.h"

namespace builder {

// Pages taken by T rear lines: the first page holds 72 of them under its
// title, every further page 73 under a blank line.
int rear_page_count(std::size_t total_lines);

// The rear pages: the month rear lines, then the day rear lines; no lines
// when both are empty.
std::vector<std::string> rear_pages(const RearLines& month_rear, const RearLines& day_rear);

// `count` notes pages.
std::vector<std::string> notes_pages(int count);

// Notes pages that bring a fully built month to 80 pages: 69 - 2D - R.
int notes_page_count(int days_in_month, int rear_pages);

// The bars of every month entry along the day rows of the grid.
void draw_grid_bars(MonthState& month);

// The month grid page (74 lines) and the month considerations page (74
// lines) of the month text (lines 0 to 65).
std::vector<std::string> month_grid_page(const MonthState& month, std::string_view planner_name);
std::vector<std::string> month_considerations_page(const MonthState& month,
                                                   const std::vector<std::string>& text,
                                                   std::string_view title);

// Completes the month's open file after its day pages and closes it.
// BuildFailure "read the FLYER.FRM file" / "read the ORDER.FRM file" when a
// form is missing, "write the NAME file" when a write failed.
void finish_month_file(PageFile& file, MonthState& month, const Subject& subject);

}  // namespace builder
