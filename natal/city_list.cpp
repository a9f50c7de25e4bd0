#include "natal/city_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/files.h"

namespace natal {

namespace {

using platform::Key;
using Slot = int Palette::*;

// The browser's rows: a heading, eight rows of cities, a shade line and the
// bottom line of keys.
constexpr int kHeadingRow = 15;
constexpr int kFirstRow = 16;
constexpr int kLastRow = 23;
constexpr int kShadeRow = 24;
constexpr int kBottomRow = 25;
// A page of the window: UP and DOWN past its edge scroll by this many cities,
// so one city stays in sight.
constexpr int kScrollStep = 7;

constexpr int kMarkerColumn = 1;
constexpr int kNameColumn = 3;
constexpr int kCoordinatesColumn = 39;
constexpr int kIndicatorColumn = 57;
constexpr int kGuideColumn = 59;
// A window row from column 2 to 56: a blank, the name, the coordinates.
constexpr std::size_t kNameWidth = kCoordinatesColumn - kNameColumn;
constexpr std::size_t kRowWidth = 1 + kNameWidth + kCityCoordinatesWidth;

constexpr char kMarker = char(16);       // a small arrow pointing right
constexpr char kUpDownArrow = char(18);  // both ways
constexpr char kUpArrow = char(24);      // the last city is selected
constexpr char kDownArrow = char(25);    // the first city is selected
constexpr char kShade = char(220);       // lower half block
constexpr std::size_t kShadeWidth = 57;

constexpr std::string_view kHeading = "  City                                Lat.  Long. Zone   ";

constexpr std::array<std::string_view, 9> kGuide = {
    " Scroll cities list   ", " with \x18/\x19 arrow keys  ", " and PgUp/PgDn keys.  ",
    " Quickly locate with  ", " keys A to Z for first",       " letter of city name. ",
    " Use F5 to search for ", " a string of letters; ",       " use F3 to find next. ",
};

struct BottomLabel {
  int column;
  std::string_view text;
};
constexpr std::array<BottomLabel, 5> kBottomLine = {{
    {.column = 1, .text = "\x12"},
    {.column = 3, .text = " use arrow keys "},
    {.column = 20, .text = " HOME/END: 1st/last city "},
    {.column = 46, .text = " press ENTER to select "},
    {.column = 70, .text = " ESC: exit "},
}};

constexpr std::string_view kMissingFileNotice = "File CITIES.DAT not found!      Press ENTER.";
constexpr std::string_view kSearchPrompt = " Enter word to search for: ";

std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

Key capital(Key k) {
  return (k >= 'a' && k <= 'z') ? k - 'a' + 'A' : k;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view without_trailing_blanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Reads a line typed at the cursor on the bottom row, as the keyboard's own
// line reading does, but only as many characters as fit up to column 80: a
// longer answer would wrap past the last row and scroll the whole screen,
// moving the entry form's fields, which are read back from the screen.
std::string read_line_on_bottom_row(platform::Platform& p) {
  platform::Screen& s = p.screen();
  const int start = s.column();
  const std::size_t room = static_cast<std::size_t>(platform::kCols - start + 1);
  std::string line;
  for (;;) {
    Key k = p.keyboard().wait_key();
    if (k == platform::key::kEnter) return line;
    if (k == platform::key::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      int column = start + static_cast<int>(line.size());
      s.print_at(s.row(), column, " ");
      s.locate(s.row(), column);
    } else if (k >= 32 && k < 256 && k != 127 && line.size() < room) {
      line += static_cast<char>(k);
      s.print(std::string(1, static_cast<char>(k)));
    }
  }
}

// A line of the city file as a city: the coordinates text before character
// 19, the name from there.
City city_of_line(const std::string& line) {
  if (line.size() <= static_cast<std::size_t>(kCityCoordinatesWidth)) return {"", line};
  return {line.substr(kCityCoordinatesWidth), line.substr(0, kCityCoordinatesWidth)};
}

// A line that holds nothing but blanks is no city.
bool is_empty_line(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

// The browser over the loaded store. It lives for one call of
// browse_cities(); the search word belongs to the city list and outlives it.
class Browser {
 public:
  Browser(platform::Platform& p, const Look& look, const std::vector<City>& cities,
          std::string& search_word)
      : p_(p),
        look_(look),
        screen_(p.screen()),
        cities_(cities),
        count_(static_cast<int>(cities.size())),
        search_word_(search_word) {}

  int run();

 private:
  int selected() const { return top_ + row_ - kFirstRow; }
  void colours(Slot foreground, Slot background) { look_.use(screen_, foreground, background); }

  void draw_bottom_line();
  void draw_heading_and_guide();
  void draw_window();
  void draw_marker();
  void erase_marker();

  // Each key's action; false when the key does nothing here (a buzz).
  bool act_on(Key k);
  bool can_go_up() const { return row_ > kFirstRow || top_ > 1; }
  bool can_go_down() const {
    return selected() < count_ && (row_ < kLastRow || top_ < count_ - kScrollStep);
  }
  void up();
  void down();
  void page_up();
  void page_down();
  void home();
  void end();
  void ask_search_word();
  void show_found(int number);

  int search(int from) const;
  int letter_jump(char letter) const;

  platform::Platform& p_;
  const Look& look_;
  platform::Screen& screen_;
  const std::vector<City>& cities_;
  const int count_;
  std::string& search_word_;
  int top_ = 1;          // the city shown in the first row
  int row_ = kFirstRow;  // the cursor row, which marks the selected city
};

int Browser::run() {
  screen_.set_band(kHeadingRow, kBottomRow);
  colours(&Palette::grey, &Palette::black);
  screen_.clear_rows(kHeadingRow, kBottomRow);
  draw_bottom_line();
  draw_heading_and_guide();
  draw_window();
  for (;;) {
    draw_marker();
    Key k = capital(p_.keyboard().wait_key());
    if (k == platform::key::kEsc) {
      chime(p_.sound());
      return 0;
    }
    if (k == platform::key::kEnter) {
      chime(p_.sound());
      return selected();
    }
    if (!act_on(k)) buzz(p_.sound());
  }
}

void Browser::draw_bottom_line() {
  colours(&Palette::grey, &Palette::black);
  screen_.clear_rows(kBottomRow, kBottomRow);
  colours(&Palette::black, &Palette::label);
  for (const BottomLabel& label : kBottomLine)
    screen_.print_at(kBottomRow, label.column, label.text);
}

void Browser::draw_heading_and_guide() {
  colours(&Palette::black, &Palette::label);
  screen_.show_cursor(false);
  screen_.print_at(kHeadingRow, 1, kHeading);
  for (std::size_t i = 0; i < kGuide.size(); ++i)
    screen_.print_at(kHeadingRow + static_cast<int>(i), kGuideColumn, kGuide[i]);
  colours(&Palette::black, &Palette::alert);
  screen_.print_at(kShadeRow, 1, std::string(kShadeWidth, kShade));
  screen_.set_band(kFirstRow, kLastRow);
}

void Browser::draw_window() {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    int number = top_ + row - kFirstRow;
    colours(&Palette::highlight, &Palette::alert);
    screen_.print_at(row, kMarkerColumn, " ");
    // The whole row is written, so nothing of a longer name stays behind.
    std::string text(kRowWidth, ' ');
    if (number <= count_) {
      const City& city = cities_[static_cast<std::size_t>(number - 1)];
      text = " " + padded(city.name, kNameWidth) + padded(city.coordinates, kCityCoordinatesWidth);
    }
    colours(&Palette::highlight, &Palette::grey);
    screen_.print(text);
    colours(&Palette::highlight, &Palette::alert);
    screen_.print_at(row, kIndicatorColumn, " ");
  }
}

void Browser::draw_marker() {
  colours(&Palette::highlight, &Palette::alert);
  screen_.print_at(row_, kMarkerColumn, std::string(1, kMarker));
  // The indicator stands as far down the column as the window is down the
  // list; nearbyint rounds halves to the even neighbour.
  int row = static_cast<int>(std::nearbyint(8.0 * top_ / count_ + kFirstRow));
  char arrow = selected() == 1 ? kDownArrow : selected() == count_ ? kUpArrow : kUpDownArrow;
  screen_.print_at(std::min(row, kLastRow), kIndicatorColumn, std::string(1, arrow));
}

void Browser::erase_marker() {
  colours(&Palette::highlight, &Palette::alert);
  screen_.print_at(row_, kMarkerColumn, " ");
}

bool Browser::act_on(Key k) {
  namespace key = platform::key;
  switch (k) {
    case key::kUp:
      if (!can_go_up()) return false;
      up();
      return true;
    case key::kDown:
      if (!can_go_down()) return false;
      down();
      return true;
    case key::kPgUp:
      if (!can_go_up()) return false;
      page_up();
      return true;
    case key::kPgDn:
      if (!can_go_down()) return false;
      page_down();
      return true;
    case key::kHome:
      home();
      return true;
    case key::kEnd:
      end();
      return true;
    case key::kF5:
      ask_search_word();
      return true;
    case key::kF3:
      if (search_word_.empty()) return false;
      show_found(search(top_ + 1));
      return true;
    default:
      if (k < 'A' || k > 'Z') return false;
      show_found(letter_jump(static_cast<char>(k)));
      return true;
  }
}

void Browser::up() {
  click(p_.sound());
  erase_marker();
  if (row_ > kFirstRow) {
    --row_;
    return;
  }
  if (top_ > kScrollStep) {
    // The same city, now in the bottom row.
    top_ -= kScrollStep;
    row_ = kLastRow;
  } else {
    // Fewer than seven cities above: the window starts at city 1 and the
    // cursor marks the city above the one selected before.
    int above = top_ - 1;
    top_ = 1;
    row_ = kFirstRow + above - 1;
  }
  draw_window();
}

void Browser::down() {
  click(p_.sound());
  erase_marker();
  if (row_ < kLastRow) {
    ++row_;
    return;
  }
  // The same city, now in the top row.
  row_ = kFirstRow;
  top_ += kScrollStep;
  draw_window();
}

void Browser::page_up() {
  click(p_.sound());
  erase_marker();
  if (row_ == kFirstRow) {
    top_ = std::max(1, top_ - kScrollStep);
    draw_window();
  } else {
    row_ = kFirstRow;
  }
}

void Browser::page_down() {
  click(p_.sound());
  erase_marker();
  if (row_ == kLastRow) {
    // Never past the last city: at most the last eight are shown, so the
    // selected city in the bottom row is at most the last one.
    top_ = std::min(top_ + kScrollStep, std::max(1, count_ - kScrollStep));
    draw_window();
  } else {
    row_ = std::min(kLastRow, kFirstRow + count_ - top_);
  }
}

void Browser::home() {
  chime(p_.sound());
  erase_marker();
  row_ = kFirstRow;
  top_ = 1;
  draw_window();
}

void Browser::end() {
  chime(p_.sound());
  erase_marker();
  top_ = std::max(1, count_ - kScrollStep);
  row_ = kFirstRow + count_ - top_;
  draw_window();
}

void Browser::ask_search_word() {
  chime(p_.sound());
  screen_.whole_screen();
  colours(&Palette::highlight, &Palette::grey);
  screen_.clear_rows(kBottomRow, kBottomRow);
  colours(&Palette::black, &Palette::label);
  screen_.print_at(kBottomRow, 1, kSearchPrompt);
  colours(&Palette::highlight, &Palette::grey);
  screen_.show_cursor(true);
  // No line end: the cursor stays on row 25, so the screen does not scroll.
  search_word_ = capitals(read_line_on_bottom_row(p_));
  screen_.show_cursor(false);
  int found = search(1);
  draw_bottom_line();
  screen_.set_band(kFirstRow, kLastRow);
  show_found(found);
}

// After a search or a letter jump: the city found at the top of the window,
// or the last city alone when nothing was found.
void Browser::show_found(int number) {
  erase_marker();
  row_ = kFirstRow;
  if (number > 0) {
    top_ = number;
    chime(p_.sound());
  } else {
    top_ = count_;
    buzz(p_.sound());
  }
  draw_window();
}

// The first city from `from` on whose name in capitals holds the search
// word; 0 when there is none.
int Browser::search(int from) const {
  for (int n = std::max(from, 1); n <= count_; ++n)
    if (capitals(cities_[static_cast<std::size_t>(n - 1)].name).find(search_word_) !=
        std::string::npos)
      return n;
  return 0;
}

// The first city whose name begins with the letter or a later one; the last
// city when there is none.
int Browser::letter_jump(char letter) const {
  for (int n = 1; n <= count_; ++n)
    if (cities_[static_cast<std::size_t>(n - 1)].name >= std::string_view(&letter, 1)) return n;
  return count_;
}

}  // namespace

int CityList::load_cities() {
  if (loaded_) return count();
  std::optional<std::vector<std::string>> lines = platform::read_lines(std::string(kCityFile));
  if (!lines) {
    show_missing_file_notice();
    return 0;
  }
  read_city_file(*lines);
  loaded_ = true;
  return count();
}

void CityList::show_missing_file_notice() {
  click(p_.sound());
  buzz(p_.sound());
  platform::Screen& s = p_.screen();
  look_.use(s, &Palette::highlight, &Palette::alert);
  s.print_at(kBottomRow, 1, kMissingFileNotice);
  // Any answer will do; the cursor stays on row 25, so the screen does not
  // scroll.
  read_line_on_bottom_row(p_);
  working_note(p_.screen(), look_);
}

// The first kMaxCities cities of the file go into the store, sorted by name
// in the order of character codes; std::stable_sort keeps cities of the same
// name in file order, as neighbour exchanges do. The names of every line,
// also those past the store, are kept so that a save never appends a place
// the file already holds.
void CityList::read_city_file(const std::vector<std::string>& lines) {
  cities_.clear();
  names_in_file_.clear();
  for (const std::string& line : lines) {
    if (is_empty_line(line)) continue;
    City city = city_of_line(line);
    names_in_file_.insert(std::string(without_trailing_blanks(city.name)));
    if (count() < kMaxCities) cities_.push_back(std::move(city));
  }
  std::stable_sort(cities_.begin(), cities_.end(),
                   [](const City& a, const City& b) { return a.name < b.name; });
}

int CityList::browse_cities() {
  platform::Screen& s = p_.screen();
  look_.use(s, &Palette::grey, &Palette::black);
  s.clear_rows(kHeadingRow, kLastRow);
  working_note(p_.screen(), look_);
  int chosen = 0;
  if (load_cities() > 0) chosen = Browser(p_, look_, cities_, search_word_).run();
  s.whole_screen();
  return chosen;
}

void CityList::add_new_places(const City& birth, const City& planner) {
  load_cities();
  if (!loaded_) return;  // no city file: nothing is added
  std::vector<std::string> lines;
  for (const City* place : {&birth, &planner}) {
    if (place->name.empty() || names_in_file_.contains(place->name)) continue;
    lines.push_back(padded(place->coordinates, kCityCoordinatesWidth) + place->name);
    names_in_file_.insert(place->name);  // a place both born in and planned for goes in once
  }
  if (lines.empty()) return;
  // A city file that cannot be written loses only the convenience of the
  // list; the save of the subject goes on.
  platform::append_lines(std::string(kCityFile), lines);
  loaded_ = false;
  cities_.clear();
  names_in_file_.clear();
}

}  // namespace natal
