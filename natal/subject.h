// The subject: everything `natal` keeps about one subject person while it
// runs, in the stored forms of the subject record (dates YYMMDD and YYMM,
// times HHMM, coordinates DD.MM with "-" for south and east), and the texts
// of the entry form's fields, which hold the display forms.
//
// The entry form reads its fields from the screen into `FormTexts`, the
// checks turn them into a `Subject` (natal/field_checks.h), and the subject
// record is loaded into and saved from a `Subject` (natal/subject_record.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace natal {

// Lines 18 to 271 of a subject record that a save without a new chart
// writes back unchanged: the chart block and the report block.
inline constexpr std::size_t kCarriedLineCount = 254;

// The record version written into the options line ("V(1.6)"); a record of
// any other version is recomputed at its next save.
inline constexpr std::string_view kRecordVersion = "1.6";

// The names used when the form leaves a database name empty.
inline constexpr std::string_view kDefaultImplications = "BRAVIK";
inline constexpr std::string_view kDefaultHolidays = "HOLIDAYS";

struct Subject {
  std::string title;  // record line 1; never empty once checked
  std::string name;   // the subject's file name (base name of NAME.NAT), capitals

  std::string birth_date;       // YYMMDD
  std::string birth_time;       // HHMM, 24-hour clock
  std::string birth_zone;       // hours to add to local time for Greenwich time, as typed
  std::string birth_longitude;  // DD.MM, negative east
  std::string birth_latitude;   // DD.MM, negative south
  std::string birth_place;

  std::string location_code;  // record line 5, e.g. N41W75; built by the full check

  std::string planner_zone;
  std::string planner_longitude;
  std::string planner_latitude;
  std::string planner_place;

  std::string home_phone;
  std::string work_phone;
  std::array<std::string, 4> mailing;
  std::array<std::string, 4> shipping;
  std::string notes;

  // The options line (record line 2) and its parts.
  std::string implications;       // implications database name, without extension
  std::string holidays;           // holidays file name, without ".DAT"
  std::string use_date;           // YYMM, the planner's first month
  std::string months;             // one of "M2Q456789Y"
  std::string size;               // "B", "P" or "W"
  bool forecast = false;          // forecast report wanted
  bool appointment_book = false;  // appointment book wanted
  std::string options_line;       // rebuilt by the full check from the parts above

  // Lines 18 to 271 of the record as loaded; empty lines where it had none.
  std::array<std::string, kCarriedLineCount> carried;

  // What the last load found, to tell whether the birth chart must be
  // computed again at the save. `signature` is a single blank when the
  // record must be recomputed whatever the user changes.
  std::string signature;
  std::string loaded_name;
  std::string loaded_title;
  std::string loaded_birth_place;
};

// The birth-data signature: birth date, time, zone, latitude and longitude
// in stored form, joined without separators (latitude before longitude).
std::string birth_signature(const Subject& subject);

// The file name of a subject's record: the name followed by ".NAT".
std::string record_file_name(std::string_view name);

// ---------------------------------------------------------------------------
// The entry form's fields

// Every field of the entry form, in the order of its layout.
enum class Field {
  title,
  filename,
  birthday,
  time,
  birth_location,
  birth_coordinates,  // birth lat/long/zone
  use_date,
  implications,
  holidays,
  planner_location,
  planner_coordinates,  // planner lat/long/zone
  size,
  forecast_mark,
  appointment_mark,
  months,
  notes,
  home_phone,
  work_phone,
  mailing1,
  mailing2,
  mailing3,
  mailing4,
  shipping1,
  shipping2,
  shipping3,
  shipping4,
};
inline constexpr std::size_t kFieldCount = 26;

// Where a field stands on the form (row and column from 1) and its width.
struct FieldSpot {
  Field field;
  int row;
  int column;
  int width;
};

// The form's fields as laid out on the screen.
inline constexpr std::array<FieldSpot, kFieldCount> kFieldSpots = {{
    {Field::title, 2, 11, 35},
    {Field::filename, 2, 56, 8},
    {Field::birthday, 3, 11, 12},
    {Field::time, 3, 30, 8},
    {Field::birth_location, 4, 11, 35},
    {Field::birth_coordinates, 4, 62, 18},
    {Field::use_date, 5, 11, 12},
    {Field::implications, 5, 50, 8},
    {Field::holidays, 5, 69, 8},
    {Field::planner_location, 6, 11, 35},
    {Field::planner_coordinates, 6, 62, 18},
    {Field::size, 7, 11, 2},
    {Field::forecast_mark, 7, 39, 1},
    {Field::appointment_mark, 7, 55, 1},
    {Field::months, 7, 59, 2},
    {Field::notes, 8, 8, 70},
    {Field::home_phone, 9, 11, 25},
    {Field::work_phone, 9, 51, 25},
    {Field::mailing1, 10, 3, 35},
    {Field::mailing2, 11, 3, 35},
    {Field::mailing3, 12, 3, 35},
    {Field::mailing4, 13, 3, 35},
    {Field::shipping1, 10, 43, 35},
    {Field::shipping2, 11, 43, 35},
    {Field::shipping3, 12, 43, 35},
    {Field::shipping4, 13, 43, 35},
}};

// The spot of a field, and the field that starts at (row, column).
const FieldSpot& spot_of(Field field);
std::optional<Field> field_at(int row, int column);

// The text of every field as the form shows it (the two marks have no text
// here: they are the flags of the Subject). Texts read from the screen may
// still hold fill characters and trailing blanks.
struct FormTexts {
  std::array<std::string, kFieldCount> text;

  std::string& operator[](Field f) { return text[static_cast<std::size_t>(f)]; }
  const std::string& operator[](Field f) const { return text[static_cast<std::size_t>(f)]; }
};

}  // namespace natal
