#include "natal/form_layout.h"

namespace natal {

// The help texts, one list per form row.
static constexpr std::string_view kHelpRow2[] = {
    "",
    " `Title' is your name or whatever you want to appear on the Moravel planner.",
    "",
    " `Filename' is the name your computer uses to locate the information.",
    " The actual file name will be the name specified here with `.NAT' appended.",
    " For example, if you specified `MARY' the actual file name will be `MARY.NAT'.",
    "",
    " If the file already exists, you will be asked if you want it loaded.",
};
static constexpr std::string_view kHelpRow3[] = {
    "",
    " `Birthday and time' are for the subject person of this file.",
    "",
    " Enter date as  MM/DD/YY  for month, day, year respectively.  If the year is in",
    " the nineteen hundreds, only two digits are needed, otherwise use four digits.",
    "    Enter time as  HH:MM  for hour and minute followed by  A or P  for AM or PM.",
    " Put a colon or period between hour and minute.",
    "    Time must be adjusted for daylight time if zone (next line) is not adjusted.",
};
static constexpr std::string_view kHelpRow4[] = {
    "",
    " `Location, lat/long/zone' identify the location on earth of the birth place.",
    "    Enter latitude and longitude as degrees and minutes with compass direction",
    " in between.  For example, west 75 degrees 10 minutes is entered as `75W10'.",
    "    Zone may be typed as a single digit with or without `-' and `.5' for half.",
    " Zone must be adjusted for daylight time if birth time is not already adjusted.",
    "    Refer to the list of cities for complete examples (like `40N34 84W12 5').",
    "    Press  >> F2 <<  for a list of cities, including those previously entered.",
};
static constexpr std::string_view kHelpRow5[] = {
    "",
    " `Use date' is the month and year that you want the Moravel planner to begin.",
    "",
    " Enter date as  MM/YY  for month and year.  If the year is in the nineteen",
    " hundreds, only two digits are needed, otherwise use four digits.",
    "",
    " `Implications and holidays databases' are the filenames of these.  Refer to",
    " the user guide for more information.  The defaults will serve well.",
};
static constexpr std::string_view kHelpRow6[] = {
    "",
    " `Location, lat/long/zone' identify where the planner will be used.",
    "    Enter latitude and longitude as degrees and minutes with compass direction",
    " in between.  For example, west 75 degrees 10 minutes is entered as `75W10'.",
    "    Zone may be typed as a single digit with or without `-' and `.5' for half.",
    " Zone should not be adjusted for daylight time; this is handled automatically.",
    "    Refer to the list of cities for complete examples (like `40N34 84W12 5').",
    "    Press  >> F2 <<  for a list of cities, including those previously entered.",
};
// Code 171 is the character one half.
static constexpr std::string_view kHelpRow7[] = {
    "",
    " Size is a code for the physical size of the planner.  Use one of these codes:",
    "    B - booklet (5\xAB"
    " x 8\xAB"
    ")       P - pocket (3\xAB"
    " x 6\xAB"
    ")       W - wallet (3 x 5)",
    "",
    " Mark `forecast report' and/or `appointment book' style on/off with spacebar.",
    " `Appt. book' needs the number of months; use digits or one of these codes: ",
    "    Y - year (12 months)        Q - quarter (3 months)     M - one month",
    " `Forecast report' covers an entire year starting with `use date' from above.",
};
static constexpr std::string_view kHelpRow8[] = {
    "",
    " Additional notes can be entered here.",
};
static constexpr std::string_view kHelpRow9[] = {
    "",
    " Home and work phone numbers can be entered here.",
    "",
    " Use the TAB key to move over to the work phone number from the home number.",
};
static constexpr std::string_view kHelpAddresses[] = {
    "",
    " The mailing and shipping addresses can be entered here.",
    "",
    " Use the TAB key to move over to the shipping address from the mailing address.",
};

HelpText help_text(int form_row) {
  switch (form_row) {
    case 2:
      return {kHelpRow2};
    case 3:
      return {kHelpRow3};
    case 4:
      return {kHelpRow4, false};
    case 5:
      return {kHelpRow5};
    case 6:
      return {kHelpRow6, false};
    case 7:
      return {kHelpRow7, false};
    case 8:
      return {kHelpRow8};
    case 9:
      return {kHelpRow9};
    default:
      return {kHelpAddresses};
  }
}

// The first field of each form row, rows 2 to 13.
static constexpr std::array<Field, 12> kFirstFieldOfRow = {{
    Field::title,
    Field::birthday,
    Field::birth_location,
    Field::use_date,
    Field::planner_location,
    Field::size,
    Field::notes,
    Field::home_phone,
    Field::mailing1,
    Field::mailing2,
    Field::mailing3,
    Field::mailing4,
}};
static constexpr int kFirstRow = 2;
static constexpr int kLastRow = 13;

static Field first_field_of_row(int row) {
  return kFirstFieldOfRow[static_cast<std::size_t>(row - kFirstRow)];
}

Field field_above(Field f) {
  int row = spot_of(f).row;
  return first_field_of_row(row == kFirstRow ? kLastRow : row - 1);
}

Field field_below(Field f) {
  int row = spot_of(f).row;
  return first_field_of_row(row == kLastRow ? kFirstRow : row + 1);
}

// The movement table is indexed by field, so its rows follow the order of
// the Field enumeration.
static constexpr bool moves_in_field_order() {
  for (std::size_t i = 0; i < kMoves.size(); ++i)
    if (static_cast<std::size_t>(kMoves[i].from) != i) return false;
  return true;
}
static_assert(moves_in_field_order());

}  // namespace natal
