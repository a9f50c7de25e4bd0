// The scheduling considerations: the events of a day of the motions day
// file sorted into the day list (fast transits), the month list and grid
// (slow transits), the Mercury station mark, the void of course and the
// Moon phase; and the 44-character text lines they are printed on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/database.h"
#include "builder/inputs.h"
#include "shared/date_text.h"

namespace builder {

// The day list holds at most 29 entries; a 30th stops the run.
constexpr std::size_t kMaxDayEntries = 29;
// Slots of the slot table, which lives from day to day.
constexpr int kSlots = 36;
// Month list entries; the month grid has a column for each.
constexpr std::size_t kMaxMonthEntries = 30;
// Moon phases kept for one month.
constexpr std::size_t kMaxMonthPhases = 6;
// The day rear lines of a month; the 351st turns the 350th into "!!OVERFLOW!!".
constexpr std::size_t kMaxDayRearLines = 350;
// A text line: column 1 blank, column 2 the mark, column 3 blank, columns
// 4 to 44 the text.
constexpr std::size_t kTextWidth = 44;
// Text filled into one line holds at most 40 characters.
constexpr std::size_t kFillWidth = 40;
// The day text's printed lines are 1 to 63, the month text's 1 to 65.
constexpr int kDayTextLast = 63;
constexpr int kMonthTextLast = 65;
// An entry that begins below this line sends the rest of the text to the rear.
constexpr int kOverflowLine = 40;

// The hour row of a minute count: its whole hours, 0 made 1 and 24 made 23
// (a count outside the day stays on rows 1 to 23).
int time_hour(int minutes);

// Where slot or month index n draws in the time chart and the month grid:
// column 39 - n, as an index from 0.
inline std::size_t chart_column(int n) {
  return static_cast<std::size_t>(38 - n);
}

// The character naming slot or month index n: "1".."9", "A".."Z", "[".
char slot_char(int n);

// One event in force on a day: a consideration of the day list, or the void
// of course.
struct DayEvent {
  int start = 0, exact = 0, end = 0;  // minutes; start < 0 before the day, end > 1440 after it
  std::string key;                    // three characters
  std::string text;  // the event's own text; for the day list the database text once finished
  int slot = 0;      // 1 to 36 once the slots are assigned
};

// The Moon phase of a day.
struct DayPhase {
  std::string text;  // the event text, key included
  int phase = 0;     // 1 new, 2 first quarter, 3 full, 4 last quarter
  int sign = 0;      // position 13 to 24 of the body and sign codes
  int hour = 0;      // 1 to 23: the hour row of its exact minute
};

// Everything a day of the motions day file brings.
struct DayEvents {
  shared::DateText date;
  std::vector<DayEvent> entries;     // the day list
  std::string mercury_mark = "   ";  // Mercury glyph, 203 or 206, sign glyph
  std::vector<DayEvent> voids;       // in file order (the end of one and the start of the next)
  std::optional<DayPhase> phase;
};

// One slow transit of the month list.
struct MonthEntry {
  std::string key;
  std::string text;  // its database text
};

struct MonthPhase {
  int phase = 0;  // 1 to 4
  int sign = 0;   // 13 to 24
  int day = 0;    // day of the month
};

// Lines that did not fit on their page, printed on the rear pages.
struct RearLines {
  std::vector<std::string> lines;  // 44 characters each
  std::size_t limit = 0;           // 0: no limit
  bool full = false;               // "!!OVERFLOW!!" written, further lines lost
  void add(const std::string& line);
  // Opens a part with its title line, reusing a last line blank in column 4.
  void open(const std::string& title);
};

// The data of one planner month, made new at every change of month.
struct MonthState {
  int year = 0, month = 0;
  std::vector<MonthEntry> list;
  std::array<std::string, 33> grid;  // rows 0 (carried in), 1-31 (days), 32 (carried on)
  std::vector<MonthPhase> phases;
  RearLines month_rear;
  RearLines day_rear{{}, kMaxDayRearLines, false};

  MonthState();
  MonthState(int year, int month);
  int days() const { return shared::days_in_month(year, month); }
};

// Sorts one event record of the day into the day, the month list and grid,
// the Mercury station mark, the void of course or the Moon phase. Slow
// transits take their database text at once (BuildFailure `bad_key_action`
// for a key the database does not know). BuildStop "EXCEEDED 30
// CONSIDERATIONS!" when a 30th entry would enter the day list.
void take_event(const MotionsRecord& record, DayEvents& day, MonthState& month,
                const PlannerOptions& options, const ImplicationsDb& db,
                const std::string& bad_key_action);

// The slots that survive from day to day: a key keeps its slot while it
// occurs on consecutive built days.
class SlotTable {
 public:
  // Gives every entry its slot: the slot its key already holds, else the
  // first empty slot; slots of keys absent today are emptied first.
  void assign(std::vector<DayEvent>& entries);

 private:
  std::array<std::string, kSlots> keys_;
};

// The day list in slot order (the exchange sort of the entries).
void sort_by_slot(std::vector<DayEvent>& entries);

// A text as it is placed: the database text with the period rule applied.
std::string with_period(std::string text);

// The text from its fourth character filled into lines of at most 40
// characters, the prefix starting the first line. A byte of 128 or more
// starts a word with a blank; a blank also ends a word; a line is closed in
// front of a word that does not fit (keeping the blank before it); a word
// over 40 characters is cut at 40.
std::vector<std::string> filled_lines(std::string_view text, std::string_view prefix);

// The considerations text of a day (lines 0 to 63) or of a month (lines 0
// to 65), built entry by entry.
class TextBuilder {
 public:
  // `entry_count` decides the blank line between entries (fewer than 7);
  // `rear_title` opens this text's part of the rear lines.
  TextBuilder(int last_line, std::size_t entry_count, RearLines& rear, std::string rear_title,
              bool glyph_prefix);

  // One entry of the list, marked by `mark`; `marks` are the marks of this
  // and every later entry, listed by the overflow line.
  void add_entry(char mark, std::string_view key, std::string_view text, std::string_view marks);
  // A Moon text (void of course, phase): placed like an entry but never
  // starting the overflow and not sent to the rear unless past the last line.
  void add_moon_text(int mark, std::string_view text);
  // The day's closing: blank-line reuse, the filler lines of a day without
  // entries, the notes box.
  void close_day();
  // The month's closing: no blank-line reuse, no filler.
  void close_month();

  std::vector<std::string>& lines() { return lines_; }

 private:
  bool blank_at(int line) const;
  void begin(std::string_view marks);
  void place(int mark, std::string_view key, std::string_view text);
  void emit(const std::string& text);
  void put(int line, const std::string& text);
  void notes_box();
  void open_rear();

  std::vector<std::string> lines_;
  int last_;
  std::size_t entries_;
  RearLines& rear_;
  std::string rear_title_;
  bool prefix_;
  int counter_ = 2;
  bool overflowed_ = false;  // the entries go on in the rear
  bool rear_open_ = false;
  bool to_rear_ = false;  // lines past the overflow line go to the rear
  std::string head_;      // columns 1 to 3 of the next line written
};

// Header line 0 of the day text: "Happy Birthday!" on the birthday, else
// "Uniquely prepared for:", right-aligned in 44.
std::string day_header_line(const shared::DateText& date, const shared::DateText& birth);

// The day's rear title: "MONDAY    " + "    July 1, 1991".
std::string day_rear_title(const shared::DateText& date);

// Finishes a built day: slots, order, database texts and the day text
// (lines 0 to 63). The rear lines go to the month's day rear lines.
std::vector<std::string> finish_day(DayEvents& day, SlotTable& slots, MonthState& month,
                                    const Subject& subject, const ImplicationsDb& db,
                                    const std::string& bad_key_action);

// The month text (lines 0 to 65) of the month list; its rear lines go to
// the month rear lines.
std::vector<std::string> month_text(MonthState& month, const PlannerOptions& options);

}  // namespace builder
