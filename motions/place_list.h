// The place list: planners are computed per place of planner use, not per
// person. The planners of "PLANNERS" are grouped by the location code of
// their subject records; each place gets the period that covers all its
// planners, and the list goes to the file "MOTIONS", eight lines a place,
// which carries it from the place list step to the place ephemerides.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace motions {

// A step of the run that cannot go on: the failure screen shows
// "I tried to " + action + " but it failed! " and the program ends.
struct RunFailure {
  std::string action;
};

// Planners in one run; every place comes from a planner, so this bounds the
// places too.
inline constexpr int kMostPlanners = 99;
inline constexpr int kDaysPerMonth = 31;  // every planner month is computed as 31 days

// What the place list takes from one subject record.
struct PlannerUse {
  std::string holidays = "HOLIDAYS";  // holidays file name, without ".DAT"
  int months = 1;                     // planner length
  int first_month = 0;                // month index of the first month of use
  std::string place_code;             // e.g. N40W75; names the place files
  std::string zone;                   // zone text of the place of use
  std::string place_name;
};

// One place of the list.
struct Place {
  std::string code;
  int first_month = 0;  // month index of the first day computed
  int end_month = 0;    // month index just after the last month
  std::string place_name;
  std::string zone;
  std::string holidays;
};

// One record of "MOTIONS", as the place ephemerides read it back.
struct PlaceRecord {
  std::string code;
  std::string holidays;
  std::string place_name;
  int day_count = 0;
  std::string day_count_text;  // the day count with its leading blank, " 93"
  std::string start_date;      // YYMMDD or YYYYMMDD
  std::string zone;
  std::string longitude;  // whole degrees, "75.00" or "-151.00" (no leading blank)
  std::string latitude;
};

// The two work totals of the time estimate.
struct WorkTotals {
  long place_days = 0;    // the day counts of all places
  long planner_days = 0;  // months times 31 over all planners
};

// The value of the leading number of a text, as the system reads numbers
// out of texts: blanks first are skipped, then an optional sign, digits and
// a decimal part; 0 when no number starts there.
double text_value(std::string_view text);

// Month index of a year counted from 1900 (91 for 1991, 127 for 2027) and a
// month: year * 12 + month.
constexpr int month_index(int year, int month) {
  return year * 12 + month;
}

// Months of the length code (its position in "M2Q456789..Y"), 0 for a
// character not in that text.
int months_of_length_code(char code);

// The planner length from an options line with a comma put in front: 12
// with ",F(R)", else the length code after ",P(" (1 month without one). A
// code that is no length code counts `unknown_code_months`: the place list
// takes 0 for it, the planner transit file 1.
int planner_months(std::string_view comma_options, int unknown_code_months);

// The start date of a month index in its stored form: month 0 is December
// of the year before (1104 gives 911201, 1525 gives 20270101).
std::string start_date_of(int month_index);

// A whole number as the system prints it in its lists: a leading blank
// when it is not negative, " 93" or "-5".
std::string list_number(long value);

// Latitude (north positive) and longitude (west positive) in whole degrees
// from a location code such as N40W75 or S34E151.
struct CodeDegrees {
  int latitude = 0;
  int longitude = 0;
};
CodeDegrees degrees_of_place_code(std::string_view code);

// Whole degrees as the place list stores them: " 75.00", "-151.00".
std::string degrees_text(int degrees);

// Reads the planner values from `name` + ".NAT". Throws RunFailure when the
// file cannot be read, lacks its planner options or its chart block, or
// holds a location code or holidays name that cannot name a file.
PlannerUse read_planner_use(const std::string& name);

// Adds one planner to the places: the place with the same code (exact
// text) widens its period, else a new place is added at the end. The period
// covers at least the planner's first month, also for a length of 0.
void add_planner_to_places(const PlannerUse& use, std::vector<Place>& places);

// The eight lines of a place in "MOTIONS".
std::vector<std::string> place_list_lines(const Place& place);

// The planner names of "PLANNERS" in capitals, in file order. Throws
// RunFailure when the list cannot be read, names more than 99 planners or
// a name that is not a DOS base name.
std::vector<std::string> planner_names();

// Reads "PLANNERS" and every subject record it names, groups them by place
// and writes "MOTIONS". `place_written` is called once per place written.
// Throws RunFailure before anything is written when a file cannot be read or
// the run holds more than 99 planners.
WorkTotals build_place_list(const std::function<void()>& place_written = {});

// Reads "MOTIONS" back, one place record after the other.
class PlaceListReader {
 public:
  // Throws RunFailure ("open file MOTIONS,") when the file cannot be read.
  void open();
  // The next record; false at the end of the list. Throws RunFailure when a
  // record is damaged.
  bool next(PlaceRecord& record);

 private:
  std::vector<std::string> lines_;
  std::size_t next_line_ = 0;
};

}  // namespace motions
