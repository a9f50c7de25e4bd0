#include "natal/entry_form.h"

#include <algorithm>

#include "natal/form_layout.h"
#include "platform/files.h"
#include "shared/program_frame.h"
#include "shared/text.h"

namespace natal {

namespace k = platform::key;
using Slot = int Palette::*;

// The help area under the form, and the row that stays blank below it.
static constexpr int kHelpTop = 15;
static constexpr int kHelpBottom = 23;
static constexpr int kBlankRow = 24;
static constexpr int kStatusRow = 25;
// The coordinates-and-zone field that F2 fills on a place row.
static constexpr int kCoordinatesColumn = 62;
// A pending message: this marker (code 175 is a double arrow) and the
// message centred in the rest of row 23.
static constexpr std::string_view kMessageMarker = "? \xAF\xAF ";
static constexpr int kMessageWidth = 75;

static std::string padded(std::string_view text, int width, char fill) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), fill);
  return out;
}

static std::string repeated(unsigned char code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

FormTexts read_fields(const platform::Screen& s) {
  FormTexts texts;
  for (const FieldSpot& spot : kFieldSpots)
    if (!is_mark(spot.field)) texts[spot.field] = s.text(spot.row, spot.column, spot.width);
  return texts;
}

AskZone old_style_zone_question(platform::Platform& p) {
  return [&p](const std::string& place) {
    platform::Screen& s = p.screen();
    s.locate(21, 1);
    s.print_line(" This is an old style NAT file.  What is the time zone for: " + place);
    s.print("   ==> ");
    return p.keyboard().read_line(s, false);
  };
}

namespace {

// One run of the field editor, from drawing the form to ESC.
class Editor {
 public:
  Editor(platform::Platform& p, const Look& look, FormState& form, CityList& cities)
      : p_(p), s_(p.screen()), look_(look), form_(form), cities_(cities) {}

  void run(const CheckResult& start);

 private:
  // Drawing
  void colours(Slot foreground, Slot background) { look_.use(s_, foreground, background); }
  void draw_form();
  void draw_fields();
  void draw_status_line();
  void draw_help_area();
  void open_keyboard_help();
  void draw_working_text(Slot foreground);

  // The current field
  const FieldSpot& spot() const { return spot_of(field_); }
  void enter_field(Field f);
  void read_working_text() { text_ = s_.text(spot().row, spot().column, spot().width); }

  // Keys
  bool act_on(platform::Key key);
  void leave_field(platform::Key key);
  bool file_check();
  void load_from_file_check();
  void type_character(char c);
  void toggle_mark();
  bool city_list();
  void flip_insert_mode();
  void end_of_text();
  void next_word();
  void previous_word();
  void delete_at(int position);

  platform::Platform& p_;
  platform::Screen& s_;
  const Look& look_;
  FormState& form_;
  CityList& cities_;

  Field field_ = Field::title;
  std::string text_;  // the field's full width, fill characters included
  int position_ = 1;  // 1 to the field's width
  bool insert_ = true;
  bool help_box_open_ = false;
  std::string pending_message_;
};

void Editor::run(const CheckResult& start) {
  draw_form();
  pending_message_ = start.message;
  Field first =
      start.passed ? Field::title : field_at(start.row, start.column).value_or(Field::title);
  enter_field(first);
  for (;;) {
    draw_working_text(&Palette::highlight);
    s_.show_cursor(true);
    s_.locate(spot().row, spot().column + position_ - 1);
    platform::Key key = p_.keyboard().wait_key();
    if (key == k::kEsc) {
      chime(p_.sound());
      s_.locate(1, 1);
      return;
    }
    if (!act_on(key)) buzz(p_.sound());
  }
}

// ---------------------------------------------------------------------------
// Drawing

void Editor::draw_form() {
  colours(&Palette::grey, &Palette::black);
  s_.clear();
  s_.print_at(1, 2, shared::kBanner);
  colours(&Palette::label, &Palette::black);
  for (const Label& label : kLabels) s_.print_at(label.row, label.column, label.text);
  draw_fields();
  help_box_open_ = false;
  insert_ = true;
  draw_status_line();
  s_.cursor_shape(7, 8);
  position_ = 1;
}

// The fields as runs of fill characters with the values over them, and the
// marks as the mark or the fill character, all in black on grey.
void Editor::draw_fields() {
  colours(&Palette::black, &Palette::grey);
  for (const FieldSpot& spot : kFieldSpots) {
    std::string text;
    if (spot.field == Field::forecast_mark)
      text = form_.subject.forecast ? kMarkChar : kFillChar;
    else if (spot.field == Field::appointment_mark)
      text = form_.subject.appointment_book ? kMarkChar : kFillChar;
    else
      text = padded(form_.texts[spot.field], spot.width, kFillChar);
    s_.print_at(spot.row, spot.column, text);
  }
}

void Editor::draw_status_line() {
  colours(&Palette::black, &Palette::label);
  s_.print_at(kStatusRow, 1, kStatusLine);
  s_.print_at(kStatusRow, kStatusModeColumn, insert_ ? kStatusInsert : kStatusOvertype);
}

// The current row's help in rows 15 to 23, and below it the pending
// message, if any: the empty line written at row 23 scrolls the help up by
// one row, and the message takes row 23.
void Editor::draw_help_area() {
  s_.set_band(kHelpTop, kHelpBottom);
  colours(&Palette::black, &Palette::label);
  s_.clear_rows(kHelpTop, kHelpBottom);
  s_.locate(kHelpTop, 1);
  HelpText help = help_text(spot().row);
  for (std::size_t i = 0; i < help.lines.size(); ++i) {
    bool last = i + 1 == help.lines.size();
    if (last && !help.last_line_end)
      s_.print(help.lines[i]);
    else
      s_.print_line(help.lines[i]);
  }
  if (!pending_message_.empty()) {
    s_.locate(kHelpBottom, 1);
    s_.print_line();
    colours(&Palette::blink, &Palette::alert);
    s_.print(kMessageMarker);
    colours(&Palette::highlight, &Palette::alert);
    s_.print(shared::centred(pending_message_, kMessageWidth).substr(0, kMessageWidth));
    pending_message_.clear();
  }
  s_.whole_screen();
  colours(&Palette::blank_row, &Palette::black);
  s_.clear_rows(kBlankRow, kBlankRow);
  colours(&Palette::black, &Palette::label);
  s_.print_at(kStatusRow, 6, "keyboard help");
  help_box_open_ = false;
}

// The keyboard help box over rows 15 to 24, columns 10 to 69, with a shadow
// beside it in columns 7 to 9 and 70 to 72.
void Editor::open_keyboard_help() {
  constexpr int kLeft = 10, kInside = 58;
  colours(&Palette::label, &Palette::black);
  s_.print_at(kHelpTop, kLeft, "\xD5" + repeated(0xCD, kInside) + "\xB8");
  int row = kHelpTop + 1;
  for (std::string_view line : kKeyboardHelp)
    s_.print_at(row++, kLeft, "\xB3" + padded(line, kInside, ' ') + "\xB3");
  s_.print_at(row, kLeft, "\xC0" + repeated(0xC4, kInside) + "\xD9");

  colours(&Palette::shadow, &Palette::label);
  for (int r = kHelpTop; r <= kHelpBottom; ++r)
    for (int c : {7, 8, 9, 70, 71, 72}) s_.print_at(r, c, std::string(1, char(s_.code_at(r, c))));
  colours(&Palette::bright, &Palette::label);
  s_.print_at(kStatusRow, 6, "help         ");
  help_box_open_ = true;
}

void Editor::draw_working_text(Slot foreground) {
  colours(foreground, &Palette::grey);
  s_.print_at(spot().row, spot().column, text_);
}

// Entering a field shows its row's help (closing the keyboard help box)
// and reads its working text from the screen.
void Editor::enter_field(Field f) {
  field_ = f;
  draw_help_area();
  read_working_text();
}

// ---------------------------------------------------------------------------
// Keys

// Each key's action; false when the key does nothing here (a buzz).
bool Editor::act_on(platform::Key key) {
  const int width = spot().width;
  switch (key) {
    case k::kUp:
    case k::kDown:
    case k::kEnter:
    case k::kTab:
    case k::kShiftTab:
      leave_field(key);
      return true;
    case k::kLeft:
      position_ = std::max(1, position_ - 1);
      return true;
    case k::kRight:
      position_ = std::min(width, position_ + 1);
      return true;
    case k::kHome:
      position_ = 1;
      return true;
    case k::kEnd:
      end_of_text();
      return true;
    case k::kCtrlRight:
      next_word();
      return true;
    case k::kCtrlLeft:
      previous_word();
      return true;
    case k::kDel:
      delete_at(position_);
      return true;
    case k::kBackspace:
      if (position_ == 1) return false;
      delete_at(--position_);
      return true;
    case k::kCtrlEnd:
      std::fill(text_.begin() + position_ - 1, text_.end(), kFillChar);
      return true;
    case k::kIns:
      flip_insert_mode();
      return true;
    case k::kF1:
      chime(p_.sound());
      if (help_box_open_)
        draw_help_area();
      else
        open_keyboard_help();
      return true;
    case k::kF2:
      return city_list();
    default:
      break;
  }
  if (key < 32 || key > 126) return false;
  if (is_mark(field_)) {
    if (key != ' ') return false;
    toggle_mark();
    return true;
  }
  type_character(static_cast<char>(key));
  return true;
}

// UP, DOWN, ENTER, TAB and SHIFT+TAB: the field is checked; when it passes
// the cursor moves on, else it stays with the check's message.
void Editor::leave_field(platform::Key key) {
  CheckResult check = check_field(spot().row, spot().column, text_, s_.text(2, 11, 35),
                                  form_.subject.appointment_book);
  if (!check.passed) {
    if (check.rewritten) text_ = padded(*check.rewritten, spot().width, ' ');
    pending_message_ = check.message;
    draw_help_area();
    return;
  }
  click(p_.sound());
  position_ = 1;
  draw_working_text(&Palette::black);
  const Moves& moves = moves_of(field_);
  switch (key) {
    case k::kEnter:
      if (field_ == Field::filename && file_check()) return;
      enter_field(moves.enter);
      return;
    case k::kTab:
      enter_field(moves.tab);
      return;
    case k::kShiftTab:
      enter_field(moves.shift_tab);
      return;
    case k::kUp:
      enter_field(field_above(field_));
      return;
    default:
      enter_field(field_below(field_));
      return;
  }
}

// ENTER in the Filename field: a new name that names an existing record
// offers to load it. True when the cursor stays in the Filename field.
bool Editor::file_check() {
  std::string name = shared::upper_case(field_value(text_));
  text_ = padded(name, spot().width, kFillChar);
  draw_working_text(&Palette::black);
  if (name == form_.subject.name) return false;
  form_.subject.name = name;
  if (!platform::file_exists(record_file_name(name))) return false;

  s_.set_band(kHelpTop, kStatusRow);
  colours(&Palette::label, &Palette::black);
  s_.clear_rows(kHelpTop, kStatusRow);
  colours(&Palette::highlight, &Palette::alert);
  for (auto [column, key_name] : {std::pair{27, "  ENTER  "}, std::pair{41, "   ESC   "}}) {
    s_.print_at(22, column, "\xDA" + repeated(0xC4, 7) + "\xBF");
    s_.print_at(23, column, "\xB3       \xB3");
    s_.print_at(24, column, "\xC0" + repeated(0xC4, 7) + "\xD9");
    s_.print_at(25, column, key_name);
  }
  colours(&Palette::blink, &Palette::alert);
  s_.print_at(23, 30, "YES");
  s_.print_at(23, 44, "N O");
  colours(&Palette::label, &Palette::black);
  s_.whole_screen();
  s_.print_at(15, 23, "File `" + name + "' already exists.");
  s_.print_at(17, 21, "Do you want to load data from there?");
  s_.print_at(18, 19, "Warning: data on screen will be replaced!");
  s_.print_at(20, 21, "Press ESC to type another file name.");
  chime(p_.sound());

  for (;;) {
    platform::Key key = p_.keyboard().wait_key();
    if (key == k::kEnter) {
      load_from_file_check();
      break;
    }
    if (key == k::kEsc) {
      chime(p_.sound());
      break;
    }
    buzz(p_.sound());
  }
  draw_help_area();
  draw_status_line();
  read_working_text();
  return true;
}

void Editor::load_from_file_check() {
  chime(p_.sound());
  colours(&Palette::label, &Palette::black);
  s_.clear_rows(kHelpTop, kStatusRow);
  working_note(s_, look_);
  colours(&Palette::black, &Palette::grey);
  load_subject(form_.subject.name, form_.subject, old_style_zone_question(p_));
  form_.texts = to_display(form_.subject);
  draw_fields();
}

// A character in a text field: insert mode puts it in (the field's last
// character falls off), overtype replaces the character at the cursor.
void Editor::type_character(char c) {
  std::size_t at = static_cast<std::size_t>(position_ - 1);
  if (insert_) {
    text_.insert(at, 1, c);
    text_.pop_back();
  } else {
    text_[at] = c;
  }
  position_ = std::min(spot().width, position_ + 1);
}

// SPACE on a mark flips its flag and moves right without a field check.
void Editor::toggle_mark() {
  bool& flag =
      field_ == Field::forecast_mark ? form_.subject.forecast : form_.subject.appointment_book;
  flag = !flag;
  colours(&Palette::black, &Palette::grey);
  s_.print(std::string(1, flag ? kMarkChar : kFillChar));
  field_ = field_ == Field::forecast_mark ? Field::appointment_mark : Field::months;
  position_ = 1;
  read_working_text();
}

// F2 on a place row: the chosen city fills the place name and the
// coordinates; the field check runs only when the user leaves the field.
bool Editor::city_list() {
  int row = spot().row;
  if (!is_place_row(row)) return false;
  position_ = 1;
  chime(p_.sound());
  working_note(s_, look_);
  int chosen = cities_.browse_cities();
  s_.whole_screen();
  draw_status_line();
  draw_help_area();
  if (chosen > 0) {
    const City& city = cities_.city(chosen);
    colours(&Palette::black, &Palette::grey);
    s_.print_at(row, kCoordinatesColumn, padded(city.coordinates, kCityCoordinatesWidth, ' '));
    field_ = row == 4 ? Field::birth_location : Field::planner_location;
    text_ = padded(field_value(padded(city.name, spot().width, ' ')), spot().width, kFillChar);
  }
  return true;
}

void Editor::flip_insert_mode() {
  insert_ = !insert_;
  draw_status_line();
  s_.cursor_shape(insert_ ? 6 : 0, 8);
}

static bool is_gap(char c) {
  return c == ' ' || c == kFillChar;
}

// END: the last position that holds text, or position 1.
void Editor::end_of_text() {
  auto last = std::find_if(text_.rbegin(), text_.rend(), [](char c) { return !is_gap(c); });
  position_ = last == text_.rend() ? 1 : static_cast<int>(text_.rend() - last);
}

// CTRL+RIGHT: the place after the next blank or fill character.
void Editor::next_word() {
  const int width = spot().width;
  for (int i = position_ + 1; i <= width; ++i)
    if (is_gap(text_[static_cast<std::size_t>(i - 1)])) {
      position_ = std::min(width, i + 1);
      return;
    }
  position_ = width;
}

// CTRL+LEFT: the place after the blank before this word; fill characters
// do not count as blanks here.
void Editor::previous_word() {
  for (int i = position_ - 2; i >= 1; --i)
    if (text_[static_cast<std::size_t>(i - 1)] == ' ') {
      position_ = i + 1;
      return;
    }
  position_ = 1;
}

// Removes the character at `position`, closing the gap with a blank at the
// end of the field.
void Editor::delete_at(int position) {
  text_.erase(static_cast<std::size_t>(position - 1), 1);
  text_ += ' ';
}

}  // namespace

void edit_form(platform::Platform& p, const Look& look, FormState& form, CityList& cities,
               const CheckResult& start) {
  Editor(p, look, form, cities).run(start);
}

}  // namespace natal
