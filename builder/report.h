// The forecast report NAME.S00: a boxed booklet of the whole motions day
// file, month by month the long-term transits on their exact day and the
// day-by-day events with their clock times, then the Moon transit texts
// with the dates of each, notes pages, the natal chart pages and the two
// form pages at the back. write_report() of build_context.h writes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace builder {

// Text lines inside the report's box are 48 characters wide.
constexpr std::size_t kReportWidth = 48;

// The clock text of a minute count after midnight: the hour with its
// leading blank (" 9:05 AM", " 12:30 PM"); hour 0 and hour 24 print as 12
// AM (" 12:15 AM").
std::string clock_text(int minutes);

// A text broken into report lines of at most 48 characters: a blank goes in
// front, a period behind when it ends in a letter; the first line keeps the
// first lead_in characters of the text whole, and from there a blank or a
// byte of 128 or more (a blank and the byte minus 128) begins a word.
std::vector<std::string> fill_lines(std::string_view text, std::size_t lead_in);

}  // namespace builder
