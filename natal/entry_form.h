// The entry form and its field editor: one 80 x 25 screen on which the user
// types everything natal keeps about a subject. The screen is the form's
// store while the editor runs: the field texts are read back from the
// screen cells whenever they are needed, empty positions holding the fill
// character.
#pragma once

#include "natal/city_list.h"
#include "natal/field_checks.h"
#include "natal/form_style.h"
#include "natal/subject.h"
#include "natal/subject_record.h"
#include "platform/platform.h"

namespace natal {

// Code 251, the check mark shown in a style mark that is switched on.
inline constexpr char kMarkChar = char(251);

// The form variables: the subject in stored form (with the style flags and
// what its load found) and the texts the editor writes into the fields when
// it draws the form.
struct FormState {
  Subject subject;
  FormTexts texts;
};

// Every field's text as it stands on the screen, fill characters included
// (the two marks are flags of the Subject and have no text).
FormTexts read_fields(const platform::Screen& s);

// The question an older record (no zone for its planner place) asks on
// row 21: " This is an old style NAT file.  What is the time zone for: " and
// the place, then the answer after "   ==> ".
AskZone old_style_zone_question(platform::Platform& p);

// Draws the form from `form`, starts on the field `start` names (its row and
// column) with its message shown, or on the Title field when `start` has
// passed, and edits until the user presses ESC. The field texts are then on
// the screen (read_fields); the style flags and, after a file check, the
// subject name and a loaded record are in `form.subject`.
void edit_form(platform::Platform& p, const Look& look, FormState& form, CityList& cities,
               const CheckResult& start);

}  // namespace natal
