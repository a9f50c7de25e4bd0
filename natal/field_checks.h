// Field parsers, checks and display forms of the entry form.
//
// Users type dates, times, coordinates and codes in forgiving forms; the
// parsers here turn them into the stored forms of the subject record and
// back into the display forms shown on the form. Every function works on
// texts only: the form reads its fields from the screen, passes the texts in
// and writes back what a check returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "natal/subject.h"

namespace natal {

// Code 250, the small centred dot shown in every empty position of a field.
inline constexpr char kFillChar = char(250);

// The outcome of a check. A failed check names the field to return to (its
// row and column) and a message for the form's help area; it may also give
// a new text for that field (the file-name guess, the converted decimal
// notation), which the form writes into the field.
struct CheckResult {
  bool passed = true;
  std::string message;
  int row = 0;
  int column = 0;
  std::optional<std::string> rewritten;
};

// A field's value: every fill character turned into a blank, then trailing
// blanks removed.
std::string field_value(std::string_view field_text);

// ---------------------------------------------------------------------------
// Parsers: typed text (a field's value) to stored form

// The messages shown by the checks.
namespace message {
inline constexpr std::string_view title = "Title should contain something  -  at least a dot (.).";
inline constexpr std::string_view file_guess = "File must be named.  Do you like my guess?";
inline constexpr std::string_view file_name =
    "A file name is 1 to 8 letters, digits, _ - or $, and not a device name.";
inline constexpr std::string_view database_name =
    "A database name is 1 to 8 letters, digits, _ - or $, not a device name.";
inline constexpr std::string_view date =
    "I cannot figure out the date.  Please try another format.";
inline constexpr std::string_view time =
    "I'm not sure about the time.  Please assure I guessed right.";
inline constexpr std::string_view zone = "Zone must be decimal and numeric digits only!";
inline constexpr std::string_view zone_missing =
    "The zone field is missing (or at least I don't see three fields).";
inline constexpr std::string_view decimal_guess =
    "I tried to convert your decimal notation.  Do you like my guess?";
inline constexpr std::string_view size = "I can't figure the `size'.  Please use B, P or W.";
inline constexpr std::string_view months_missing =
    "I need to know how many months for appointment books.";
inline constexpr std::string_view months =
    "I can't figure the `months'.  Please use M, Q, Y or 1 through 9.";
inline constexpr std::string_view no_koch_cusps =
    "Koch houses do not exist at this birth place and time.  Check lat/long.";
}  // namespace message

// "I can't figure `" + text + "'.  Please try another format."
std::string cannot_figure_message(std::string_view text);

// Birth date to its stored form (YYMMDD for 1900 to 1999, YYYYMMDD
// otherwise): MM/DD/YY, MM-DD-YY, M/D/YY, MM/DD/YYYY, YYMMDD or YYYYMMDD;
// two digits of a year are 19YY. Empty when the text is not a real date of
// 1900 to 2099.
std::optional<std::string> parse_birth_date(std::string_view text);

// Use date to its stored form (YYMM for 1900 to 1999, YYYYMM otherwise):
// MM/YY, M/YY, MM-YY, MM/YYYY or YYMM, YYYYMM. Empty when unreadable or
// outside 1900 to 2099.
std::optional<std::string> parse_use_date(std::string_view text);

// Time (in capitals, leading blanks removed) to HHMM. `certain` is false
// when the text lacks a separator or A/P, or when its hour or minutes are
// out of range; `stored` still holds the guess then.
struct TimeParse {
  std::string stored;
  bool certain = false;
};
TimeParse parse_time(std::string_view text);

// Coordinates and zone ("40N34 75W10 5"; also "/" for blanks, either order,
// decimal notation "40.34 -75.10 5" which is converted and offered as a
// guess). On failure `message` says why; `rewritten` holds the converted
// decimal notation padded with blanks to 18, which the field then shows.
struct PlaceParse {
  bool passed = false;
  std::string message;
  std::string latitude;   // DD.MM, "-" for south
  std::string longitude;  // DD.MM, "-" for east
  std::string zone;       // trimmed
  std::optional<std::string> rewritten;
};
PlaceParse parse_place(std::string_view text);

// True when every character of the zone is one of "0123456789.-+" (an
// empty zone passes).
bool zone_ok(std::string_view zone);
// True when the zone is a number from -12 to 12.
bool zone_in_range(std::string_view zone);

// Size code: "B", "P" or "W"; empty becomes "B".
std::optional<std::string> parse_size(std::string_view text);

// Months code: one of "M2Q456789Y" ("1" is M, "3" and "03" Q, "12" Y).
std::optional<std::string> parse_months(std::string_view text);

// The file name offered for a title: its first letter or digit and the
// sound digits of the rest, padded with blanks to 8 ("MARY SMITH" gives
// "M6253   ").
std::string guess_file_name(std::string_view title);

// The subject name given on the command tail after the start marker: cut
// before its first ".", trimmed, in capitals and cut to 8 characters.
std::string subject_name_from_tail(std::string_view tail);

// The planner place's location code, e.g. N41W75, from DD.MM texts.
std::string location_code(std::string_view latitude, std::string_view longitude);

// The options line of the record, rebuilt from the subject's parts.
std::string options_line(const Subject& subject);

// ---------------------------------------------------------------------------
// Display forms

// A DD.MM coordinate in the form's notation, 6 characters: 40.34 gives
// "40N34 "; -151.13 (with 'W', 'E') gives "151E13".
std::string coordinate_display(std::string_view dd_mm, char plus, char minus);
// Latitude part + longitude part + a blank + the zone: "40N34 75W10  5".
// Empty when all three are empty.
std::string place_display(std::string_view latitude, std::string_view longitude,
                          std::string_view zone);
// A stored birth date as MM/DD/YY in the nineteen hundreds, else MM/DD/YYYY.
std::string birth_date_display(std::string_view date);
// A stored use date as MM/YY in the nineteen hundreds, else MM/YYYY.
std::string use_date_display(std::string_view month);
// HHMM on a 12-hour clock: "09:05 AM", "12:15 PM", " 5:30 PM".
std::string time_display(std::string_view hhmm);

// Every field's display text from the stored values.
FormTexts to_display(const Subject& subject);

// ---------------------------------------------------------------------------
// Checks

// The check when the cursor leaves the field at (row, column). `field_text`
// is the field's text as on the screen; `title_text` the Title field's, for
// the file-name guess; `appointment_book` the appt. book mark.
CheckResult check_field(int row, int column, std::string_view field_text,
                        std::string_view title_text, bool appointment_book);

// The full check of the final prompt: reads every field of `texts`, checks
// and converts them in the fixed order into `subject` and stops at the first
// failure. On success it also builds the location code and the options line
// and returns to the Title field, and `texts` holds every value in display
// form; after a failure only the values already converted are shown in
// display form and the other fields keep the values read.
CheckResult check_all(FormTexts& texts, Subject& subject);

}  // namespace natal
