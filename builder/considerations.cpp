/*
 * Sorts the events of a day by key into day and month data, then sets them as 44-column text
 * lines. take_event() has to see a day's events before finish_day() assigns slots, sorts, fetches
 * texts and fills the page; month_text() builds a similar page from the list that
 * add_slow_transit() gathered. Both drive a TextBuilder, whose counter_ is the next page line to
 * write and which hands surplus lines to the RearLines of the month. The SlotTable carries over
 * between days, so days are finished in date order.
 */
#include "builder/considerations.h"

#include <algorithm>
#include <utility>

#include "builder/codes.h"

namespace builder {
namespace {

// Case matters: 'l' and 'm' here are moving bodies, while take_event() reads a leading 'L' or 'M'
// as a Moon event or a Mercury station.
constexpr std::string_view kSlowBodies = "jsunp";
constexpr std::string_view kFastBodies = "lrmvw";

// The overflow line lists at most this many marks, so that
// " (CONTINUED IN REAR)" always fits in 44 columns.
constexpr std::size_t kMaxOverflowMarks = 12;

// The five lines of a day without entries.
constexpr std::array<std::string_view, 5> kFillerLines = {
    "    You may want to refer back to your      ", "    monthly comments to get a better feel   ",
    "    for today.  Perhaps you should use      ", "    today to catch up on things or lay      ",
    "    the groundwork for busier times.        "};

bool one_of(std::string_view set, char c) {
  return set.find(c) != std::string_view::npos;
}

// The sign position (13 to 24) of a sign letter, 0 for any other letter.
int sign_position(char c) {
  // 'P' stands at 24 and is returned; 'p' stands at 10, below the signs, and gives 0.
  int p = position_in(kBodySignCodes.substr(0, 24), c);
  return p >= 13 ? p : 0;
}

// A key's place in the month list, counted from 1, fixes its grid column for the whole month, so
// the list must not be reordered once the grid has marks. The day of the month indexes the grid
// unchecked and must lie within 1 to 31.
void add_slow_transit(const MotionsRecord& r, const DayEvents& day, MonthState& month,
                      const ImplicationsDb& db, const std::string& bad_key_action) {
  const std::string key = r.key();
  auto found = std::find_if(month.list.begin(), month.list.end(),
                            [&](const MonthEntry& e) { return e.key == key; });
  if (found == month.list.end()) {
    // The grid has no column for a 31st slow transit: it is left out.
    if (month.list.size() >= kMaxMonthEntries) return;
    month.list.push_back({key, db.text(key, bad_key_action)});
    // push_back() may move the list's storage, so the iterator is taken anew.
    found = month.list.end() - 1;
  }
  const int index = static_cast<int>(found - month.list.begin()) + 1;
  const std::size_t column = chart_column(index);
  const int day_of_month = day.date.day;
  std::string& row = month.grid[static_cast<std::size_t>(day_of_month)];
  // The exact mark takes precedence over the slot character. An exact minute of 0 counts as no
  // exact moment.
  if (r.exact > 0)
    row[column] = static_cast<char>(code::kExact);
  else if (r.start != 0 || r.end != 0)
    row[column] = slot_char(index);
  if (r.start < 0 && day_of_month == 1) month.grid[0][column] = static_cast<char>(code::kBefore);
  if (r.end > 1440 && day_of_month == month.days())
    month.grid[32][column] = static_cast<char>(code::kAfter);
}

}  // namespace

int time_hour(int minutes) {
  return std::clamp(minutes / 60, 1, 23);
}

// 9 + 48 is '9', 10 + 55 is 'A', 35 + 55 is 'Z', and the last slot, 36, gives '['.
char slot_char(int n) {
  return static_cast<char>(n <= 9 ? n + 48 : n + 55);
}

void RearLines::add(const std::string& line) {
  if (full) return;
  // Both the line that was last and the one now arriving are lost; `full` then makes further calls
  // do nothing.
  if (limit > 0 && lines.size() >= limit) {
    lines[limit - 1] = fit("!!OVERFLOW!!", kTextWidth);
    full = true;
    return;
  }
  lines.push_back(fit(line, kTextWidth));
}

void RearLines::open(const std::string& title) {
  if (!full && !lines.empty() && lines.back()[3] == ' ')
    lines.back() = fit(title, kTextWidth);
  else
    add(title);
}

MonthState::MonthState() : MonthState(0, 0) {}

MonthState::MonthState(int y, int m) : year(y), month(m) {
  grid.fill(std::string(39, ' '));
}

// The key's first character selects the branch, its second and third refine it. A transit to a
// point outside the options matches no later branch and is dropped, as is a key under three
// characters.
void take_event(const MotionsRecord& r, DayEvents& day, MonthState& month,
                const PlannerOptions& options, const ImplicationsDb& db,
                const std::string& bad_key_action) {
  const std::string key = r.key();
  if (key.size() < 3) return;
  const char body = key[0], event = key[1], point = key[2];
  if (one_of(kSlowBodies, body) && one_of(options.slow_points(), point)) {
    add_slow_transit(r, day, month, db, bad_key_action);
  } else if (one_of(kFastBodies, body) && one_of(options.fast_points(), point)) {
    if (day.entries.size() >= kMaxDayEntries) throw BuildStop{"EXCEEDED 30 CONSIDERATIONS!"};
    day.entries.push_back({r.start, r.exact, r.end, key, r.text, 0});
  } else if (body == 'M') {
    day.mercury_mark =
        ch(code::kMercury) + ch(event == 'R' ? code::kRetrograde : code::kDirect) + glyph_of(point);
  } else if (body == 'L' && event == 'V') {
    day.voids.push_back({r.start, r.exact, r.end, key, r.text, 0});
  } else if (body == 'L' && one_of(kPhaseCodes, event)) {
    // The month keeps its first six phases, but the day takes this one regardless, replacing an
    // earlier phase of the same day.
    DayPhase p{r.text, position_in(kPhaseCodes, event), sign_position(point), time_hour(r.exact)};
    if (month.phases.size() < kMaxMonthPhases)
      month.phases.push_back({p.phase, p.sign, day.date.day});
    day.phase = std::move(p);
  }
}

// Entries must arrive with slot 0, as take_event() makes them: the second pass skips those that
// already have a slot. Freeing absent keys first lets today's new keys reuse their slots.
void SlotTable::assign(std::vector<DayEvent>& entries) {
  for (std::size_t s = 0; s < keys_.size(); ++s) {
    bool used = false;
    if (!keys_[s].empty())
      for (DayEvent& e : entries)
        if (e.key == keys_[s]) {
          e.slot = static_cast<int>(s) + 1;
          used = true;
        }
    if (!used) keys_[s].clear();
  }
  for (DayEvent& e : entries) {
    if (e.slot != 0) continue;
    auto empty = std::find_if(keys_.begin(), keys_.end(), [](auto& k) { return k.empty(); });
    // With no slot free, the remaining entries stay at slot 0.
    if (empty == keys_.end()) break;
    *empty = e.key;
    e.slot = static_cast<int>(empty - keys_.begin()) + 1;
  }
}

// Entries with equal slots are exchanged too, so a library sort could print them in a different
// order.
void sort_by_slot(std::vector<DayEvent>& entries) {
  for (std::size_t i = 0; i + 1 < entries.size(); ++i)
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      if (entries[i].slot >= entries[j].slot) std::swap(entries[i], entries[j]);
}

// Codes above '@' include the letters, so "day" becomes "day."; a text ending in a digit, '.', '!'
// or '?' is left alone.
std::string with_period(std::string text) {
  if (!text.empty() && code_of(text.back()) > '@') text += '.';
  return text;
}

// The first three characters, the key, are skipped. word_start marks where the current word can be
// split off and carried to the next line; 0 means it began the line.
std::vector<std::string> filled_lines(std::string_view text, std::string_view prefix) {
  std::vector<std::string> lines;
  std::string line(prefix);
  line.reserve(kFillWidth + 1);
  std::size_t word_start = line.size();  // where the word being built begins
  auto blank = [&] {
    if (line.size() >= kFillWidth) {
      lines.push_back(line);  // a full line drops the blank at its break
      line.clear();
      word_start = 0;
    } else {
      line += ' ';
      word_start = line.size();
    }
  };
  auto letter = [&](char c) {
    if (line.size() >= kFillWidth) {
      if (word_start == 0) {
        lines.push_back(line);  // a word alone over 40 characters is cut
        line.clear();
      } else {
        // If a word starts at index 36, its fifth letter finds 40 characters: the first 36 go out
        // with their trailing blank, and the four letters move down.
        lines.push_back(line.substr(0, word_start));
        line.erase(0, word_start);
      }
      word_start = 0;
    }
    line += c;
  };
  for (char c : text.size() > 3 ? text.substr(3) : std::string_view()) {
    unsigned char u = code_of(c);
    // Byte 212 gives a blank and 'T' (84); byte 160 gives the blank alone.
    if (u >= 128) {
      blank();
      if (u - 128 > ' ') letter(static_cast<char>(u - 128));
    } else if (u <= ' ') {
      blank();
    } else {
      letter(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TextBuilder::TextBuilder(int last_line, std::size_t entry_count, RearLines& rear,
                         std::string rear_title, bool glyph_prefix)
    : lines_(static_cast<std::size_t>(last_line) + 1, std::string(kTextWidth, ' ')),
      last_(last_line),
      entries_(entry_count),
      rear_(rear),
      rear_title_(std::move(rear_title)),
      prefix_(glyph_prefix),
      head_(3, ' ') {}

// Only column 4 is tested, and lines off the page count as blank.
bool TextBuilder::blank_at(int line) const {
  return line < 0 || line > last_ || lines_[static_cast<std::size_t>(line)][3] == ' ';
}

void TextBuilder::put(int line, const std::string& text) {
  if (line >= 0 && line <= last_) lines_[static_cast<std::size_t>(line)] = fit(text, kTextWidth);
}

void TextBuilder::open_rear() {
  if (rear_open_) return;
  rear_open_ = true;
  rear_.open(rear_title_);
}

// A completed line goes to the counter, or to the rear when it lies past
// the overflow line after the overflow began, or past the last line.
void TextBuilder::emit(const std::string& text) {
  std::string line = head_ + fit(text, kTextWidth - 3);
  head_ = "   ";
  // The counter stands still while lines go to the rear, so Moon texts can still follow on the
  // page.
  if ((to_rear_ && counter_ > kOverflowLine) || counter_ > last_) {
    open_rear();
    rear_.add(line);
  } else {
    put(counter_, line);
    ++counter_;
  }
}

// Before an entry: reuse a blank line, then the blank line between entries,
// then the overflow test (entries only: `marks` is empty for Moon texts).
void TextBuilder::begin(std::string_view marks) {
  if (blank_at(counter_ - 1)) --counter_;
  if (entries_ < 7) ++counter_;
  if (marks.empty() || overflowed_ || counter_ <= kOverflowLine) return;
  overflowed_ = true;
  if (blank_at(counter_ - 1)) --counter_;
  std::string line = " ";
  for (std::size_t i = 0; i < marks.size() && i < kMaxOverflowMarks; ++i) {
    if (i > 0) line += ',';
    line += marks[i];
  }
  line = fit(line + " (CONTINUED IN REAR)", kTextWidth);
  to_rear_ = false;
  head_ = line.substr(0, 3);
  emit(line.substr(3));
  open_rear();
}

// Only the first line carries the mark, since emit() blanks head_ after use.
void TextBuilder::place(int mark, std::string_view key, std::string_view text) {
  head_ = " " + ch(mark) + " ";
  for (const std::string& line : filled_lines(text, prefix_ ? glyph_prefix(key) : "")) emit(line);
  head_ = "   ";
}

void TextBuilder::add_entry(char mark, std::string_view key, std::string_view text,
                            std::string_view marks) {
  begin(marks);
  to_rear_ = overflowed_;
  place(code_of(mark), key, text);
}

void TextBuilder::add_moon_text(int mark, std::string_view text) {
  begin({});
  to_rear_ = false;
  // The event text begins with its own key, which supplies the glyph prefix.
  place(mark, text.substr(0, 3), text);
}

void TextBuilder::notes_box() {
  put(counter_, ch(code::kDoubleHorizontal, kTextWidth));
  put(counter_ + 1, " NOTES/MEMOS - TO BE DONE:     (" + ch(code::kTickBox) + " when done)");
  put(counter_ + 2, ch(code::kHorizontal, kTextWidth));
  counter_ += 3;
}

void TextBuilder::close_day() {
  if (blank_at(counter_ - 1)) --counter_;
  if (entries_ < 7) ++counter_;
  if (entries_ == 0) {
    // Filler lines are blank in column 4, so blank_at() would take them for empty; put() writes
    // them directly and nothing is begun after them.
    for (std::size_t i = 0; i < kFillerLines.size(); ++i)
      put(counter_ + static_cast<int>(i), std::string(kFillerLines[i]));
    counter_ += 6;
  }
  if (counter_ < 59) notes_box();
}

void TextBuilder::close_month() {
  if (entries_ < 7) ++counter_;
  if (counter_ < 59) notes_box();
}

// Both forms fill 44 columns: 29 + 15 and 22 + 22.
std::string day_header_line(const shared::DateText& date, const shared::DateText& birth) {
  if (date.mmdd() == birth.mmdd()) return std::string(29, ' ') + "Happy Birthday!";
  return std::string(22, ' ') + "Uniquely prepared for:";
}

std::string day_rear_title(const shared::DateText& date) {
  return std::string(weekday_name(shared::weekday(shared::day_number(date)))) + "    " +
         std::string(month_name(date.month)) + with_blank(date.day) + ", " + year_text(date.year);
}

// The marks are built after sorting so that marks[i] belongs to entries[i]. The entries' event
// texts are overwritten with database texts, while voids and the phase print their own.
std::vector<std::string> finish_day(DayEvents& day, SlotTable& slots, MonthState& month,
                                    const Subject& subject, const ImplicationsDb& db,
                                    const std::string& bad_key_action) {
  slots.assign(day.entries);
  sort_by_slot(day.entries);
  std::string marks;
  for (DayEvent& e : day.entries) {
    e.text = with_period(db.text(e.key, bad_key_action));
    marks += slot_char(e.slot);
  }
  TextBuilder text(kDayTextLast, day.entries.size(), month.day_rear, day_rear_title(day.date),
                   subject.options.glyph_prefix);
  for (std::size_t i = 0; i < day.entries.size(); ++i)
    text.add_entry(marks[i], day.entries[i].key, day.entries[i].text,
                   std::string_view(marks).substr(i));
  for (const DayEvent& v : day.voids) text.add_moon_text(code::kVoid, v.text);
  if (day.phase) text.add_moon_text(phase_glyph(day.phase->phase), day.phase->text);
  text.close_day();
  text.lines()[0] = day_header_line(day.date, subject.birth);
  return std::move(text.lines());
}

// The marks follow list order, so each equals the character that add_slow_transit() draws in that
// transit's grid column. The period is added to a copy; the list stays as it was.
std::vector<std::string> month_text(MonthState& month, const PlannerOptions& options) {
  std::string marks;
  for (std::size_t k = 1; k <= month.list.size(); ++k) marks += slot_char(static_cast<int>(k));
  TextBuilder text(kMonthTextLast, month.list.size(), month.month_rear,
                   std::string(month_name(month.month)) + "  " + year_text(month.year),
                   options.glyph_prefix);
  for (std::size_t k = 0; k < month.list.size(); ++k)
    text.add_entry(marks[k], month.list[k].key, with_period(month.list[k].text),
                   std::string_view(marks).substr(k));
  text.close_month();
  return std::move(text.lines());
}

}  // namespace builder
