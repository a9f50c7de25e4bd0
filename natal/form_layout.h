// The fixed layout of the entry form: labels, the help text of each row,
// the status line, the keyboard help box, and where ENTER, TAB, SHIFT+TAB,
// UP and DOWN move the cursor. The fields themselves (row, column, width)
// are kFieldSpots in natal/subject.h.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "natal/subject.h"

namespace natal {

struct Label {
  int row;
  int column;
  std::string_view text;
};

// The labels, written in label on black.
inline constexpr std::array<Label, 30> kLabels = {{
    {2, 4, " Title:"},
    {2, 46, " Filename:"},
    {3, 1, " Birthday:"},
    {3, 24, " time:"},
    {4, 2, "Location:"},
    {4, 47, " lat/long/zone:"},
    {5, 1, " Use date:"},
    {5, 24, " databases:"},
    {5, 36, " implications:"},
    {5, 59, " holidays:"},
    {6, 2, "Location:"},
    {6, 47, " lat/long/zone:"},
    {7, 5, " size:"},
    {7, 15, "style:"},
    {7, 22, "forecast report ("},
    {7, 40, ") "},
    {7, 43, "appt. book ("},
    {7, 56, ") "},
    {7, 61, " months "},
    {8, 1, "Notes:"},
    {9, 3, " home # "},
    {9, 43, " work # "},
    {10, 1, "M"},
    {11, 1, "A"},
    {12, 1, "I"},
    {13, 1, "L"},
    {10, 41, "S"},
    {11, 41, "H"},
    {12, 41, "I"},
    {13, 41, "P"},
}};

// The help text shown from row 15 while the cursor is on a form row (2 to
// 13), and whether its last line is written without a line end.
struct HelpText {
  std::span<const std::string_view> lines;
  bool last_line_end = true;
};
HelpText help_text(int form_row);

// The status line on row 25: this from column 1, and from column 66 (over
// its last blank) the word pair of the insert mode, up to column 80.
inline constexpr std::string_view kStatusLine =
    " F1: keyboard help      ESC: done      ENTER: next item      INS: ";
inline constexpr std::string_view kStatusInsert = "over, now push ";
inline constexpr std::string_view kStatusOvertype = "push, now over ";
inline constexpr int kStatusModeColumn = 66;
static_assert(kStatusLine.size() == kStatusModeColumn);
static_assert(kStatusModeColumn + kStatusInsert.size() - 1 == 80);

// The eight text lines of the keyboard help box, written after its left
// frame and padded with blanks to the right frame.
inline constexpr std::array<std::string_view, 8> kKeyboardHelp = {{
    "  ARROWS (\x11-\x10)       move to previous / next letter     ",
    "  CTRL+ARROWS (\x11-\x10)  move to previous / next word       ",
    "  HOME / END         move to the ends of the field      ",
    "  DEL / BACKSPACE    delete letter / letter to left     ",
    "  CTRL+END           delete to end of line              ",
    "  INSERT             toggle insert / overtype           ",
    "  ARROWS (\x12)         move to previous / next line       ",
    "  TAB / SHIFT+TAB    move to previous / next field      ",
}};

// Where the three field keys lead from each field.
struct Moves {
  Field from;
  Field enter;
  Field tab;
  Field shift_tab;
};

// One row per field, in the order of the Field enumeration.
inline constexpr std::array<Moves, kFieldCount> kMoves = {{
    {Field::title, Field::filename, Field::filename, Field::shipping4},
    {Field::filename, Field::birthday, Field::birthday, Field::title},
    {Field::birthday, Field::time, Field::time, Field::filename},
    {Field::time, Field::birth_location, Field::birth_location, Field::birthday},
    {Field::birth_location, Field::birth_coordinates, Field::birth_coordinates, Field::time},
    {Field::birth_coordinates, Field::use_date, Field::use_date, Field::birth_location},
    {Field::use_date, Field::implications, Field::implications, Field::birth_coordinates},
    {Field::implications, Field::holidays, Field::holidays, Field::use_date},
    {Field::holidays, Field::planner_location, Field::planner_location, Field::implications},
    {Field::planner_location, Field::planner_coordinates, Field::planner_coordinates,
     Field::holidays},
    {Field::planner_coordinates, Field::size, Field::size, Field::planner_location},
    {Field::size, Field::forecast_mark, Field::forecast_mark, Field::planner_coordinates},
    {Field::forecast_mark, Field::appointment_mark, Field::appointment_mark, Field::size},
    {Field::appointment_mark, Field::months, Field::months, Field::forecast_mark},
    {Field::months, Field::notes, Field::notes, Field::appointment_mark},
    {Field::notes, Field::home_phone, Field::home_phone, Field::months},
    {Field::home_phone, Field::work_phone, Field::work_phone, Field::notes},
    {Field::work_phone, Field::mailing1, Field::mailing1, Field::home_phone},
    {Field::mailing1, Field::mailing2, Field::shipping1, Field::work_phone},
    {Field::mailing2, Field::mailing3, Field::shipping2, Field::shipping1},
    {Field::mailing3, Field::mailing4, Field::shipping3, Field::shipping2},
    {Field::mailing4, Field::title, Field::shipping4, Field::shipping3},
    {Field::shipping1, Field::mailing2, Field::mailing2, Field::mailing1},
    {Field::shipping2, Field::mailing3, Field::mailing3, Field::mailing2},
    {Field::shipping3, Field::mailing4, Field::mailing4, Field::mailing3},
    {Field::shipping4, Field::title, Field::title, Field::mailing4},
}};

inline const Moves& moves_of(Field f) {
  return kMoves[static_cast<std::size_t>(f)];
}

// UP and DOWN: the first field of the row above or below; the rows wrap
// round from the Title row to mailing line 4 and back.
Field field_above(Field f);
Field field_below(Field f);

// The two style marks, which hold a flag instead of a text.
inline bool is_mark(Field f) {
  return f == Field::forecast_mark || f == Field::appointment_mark;
}

// The rows whose F2 opens the city list, and their Location field.
inline bool is_place_row(int row) {
  return row == 4 || row == 6;
}

}  // namespace natal
