// The builder's inputs of one planner: the subject record with its options,
// the motions day file (the planner transit file NAME.PLN) and the holidays
// file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/date_text.h"
#include "shared/holidays.h"

namespace builder {

// What ends the building of a planner: the failure screen shows
// "I tried to " + action + " but it failed!".
struct BuildFailure {
  std::string action;
};

// A stop condition of the considerations ("EXCEEDED 30 CONSIDERATIONS!",
// "INVALID SEQUENCE FOR TRANSIT TIMES"): the message is shown between two
// beeps and the run ends.
struct BuildStop {
  std::string message;
};

// The options of the subject record's line 2, wrapped in commas.
struct PlannerOptions {
  std::string text;                     // "," + line 2 + ","
  bool report = false;                  // ",F(" holds "R"
  bool planner_too = false;             // ",F(" holds "R" and "2"
  char size_letter = 'B';               // ",S(": B, P or W; anything else B
  std::string first_month;              // ",I(" YYMM or YYYYMM, or empty
  std::string database = "SID";         // ",C("
  std::string holidays = "HOLIDAYS";    // ",H("
  bool extended = false;                // ",E,"
  bool glyph_prefix = false;            // ",A,"
  bool month_only = false;              // ",M,"
  bool days_1_to_3 = false;             // ",T,"
  bool days_1_to_14 = false;            // ",P(B),"
  int range_first = 0, range_last = 0;  // ",R(" dd x DD; 0 when unused

  // Whether the option ",X," or ",X(" is present.
  bool has(std::string_view letter) const;
  // Whether a day of the month gets its pair of day pages.
  bool day_wanted(int day_of_month) const;
  // Natal point letters of the slow (Jupiter to Pluto) and fast transits.
  std::string slow_points() const;
  std::string fast_points() const;
};

PlannerOptions parse_options(std::string_view line2);

struct Subject {
  std::string name;        // the planner name, NAME of NAME.NAT
  std::string title;       // line 1
  PlannerOptions options;  // line 2
  shared::DateText birth;  // line 3, first item
  long birth_day_number = 0;
  std::string zone;                      // line 6, first item, as stored
  std::vector<std::string> natal_pages;  // lines 49 to 270: always 222 lines
};

// Reads NAME.NAT. BuildFailure "read the NAME.NAT natal file" when the file
// cannot be read or its birth date is no date.
Subject read_subject(const std::string& name);

// One record of the motions day file.
struct MotionsRecord {
  bool day_header = false;
  shared::DateText date;              // day headers
  int start = 0, exact = 0, end = 0;  // events: minutes after local midnight
  std::string text;                   // events: the key and, for Moon events, their text
  std::string key() const { return text.substr(0, 3); }
};

// Reads NAME.PLN record by record. Empty lines are skipped; a line that is
// no day header and no three whole numbers and a text, or a header that is
// no date, is a damaged file: BuildFailure "read the NAME.PLN natal file".
class MotionsDayFile {
 public:
  // BuildFailure when the file cannot be opened.
  explicit MotionsDayFile(const std::string& planner_name);
  std::optional<MotionsRecord> next();
  const std::string& failure_action() const { return action_; }

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  std::string action_;
};

// The holiday text of each day, read forward in step with the days.
class HolidayCursor {
 public:
  // BuildFailure "read the NAME.DAT holidays file" when the file cannot be read.
  explicit HolidayCursor(const std::string& holidays_name);
  // The day's holiday text ("" when none); records of one date are joined
  // with "/" in file order. Dates asked for must not go back.
  std::string text_for(const shared::DateText& date);

 private:
  struct Record {
    shared::DateText date;
    std::string text;
  };
  std::vector<Record> records_;
  std::size_t at_ = 0;
};

// The daylight state of every day of a planner, from its holidays file.
class DaylightDays {
 public:
  DaylightDays() = default;
  DaylightDays(const shared::DaylightDates& dates) : dates_(dates) {}
  bool is_daylight(const shared::DateText& date) const;
  bool found() const { return dates_.found != 0; }

 private:
  shared::DaylightDates dates_;
};

// Bytes below 32 become blanks (copied texts never carry control codes).
std::string printable(std::string_view text);

// n blanks.
inline std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}
// The text padded with blanks or cut to `width`.
std::string fit(std::string_view text, std::size_t width);
// The text right-aligned in `width` (cut to its first `width` characters).
std::string right_aligned(std::string_view text, std::size_t width);
// A number with its leading blank (" 5", "-3") as BASIC prints it.
std::string with_blank(long n);

}  // namespace builder
