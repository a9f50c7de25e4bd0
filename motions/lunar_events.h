// Lunar events of a place: the Moon's exact aspects with the Sun and the
// planets, the Moon phases, Mercury's retrograde days and its turn direct,
// the Moon's sign ingresses and the void-of-course periods between its last
// aspect in a sign and its entry into the next. They are written, in date
// order, to the lunar event file `<code>.VOC`:
//
//   date, start, exact, end, code          e.g. 910312,0,0437,0,L0P
//
// ending with the end record "991299,0,0,0,0" that marks a complete file.
//
// The main flow of part 1 drives one LunarEvents object per run:
//
//   events.start_place(start_date, sink);      // when <code>.VOC is opened
//   for each day record written:               // day = date of its first midnight
//     events.add_day(day, record);
//   events.finish_place(current_date);         // date of the last midnight
//
// add_day runs, in this order, day_ingress, lunar_aspects_of_day (which
// calls note_aspect for every exact aspect), the Mercury events and
// close_day; they are public for the tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motions/daily_place_file.h"
#include "platform/files.h"

namespace motions {

// Sign letters: letter k (from 1) is the sign that begins at (k - 1)·30
// degrees; the thirteenth repeats Aries for positions just past 360.
inline constexpr std::string_view kSignLetters = "ATGMLVBWSCQPA";
// Phase symbols: new moon, first quarter, full moon, last quarter.
inline constexpr std::string_view kPhaseSymbols = "0)@(";
// The last record of every complete lunar event file.
inline constexpr std::string_view kLunarEndRecord = "991299,0,0,0,0";
// An event line of a six-digit date has this many characters (one of an
// eight-digit date two more).
inline constexpr std::size_t kQueuedEventLength = 19;

// Where the lines of the lunar event file go.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void write_line(std::string_view line) = 0;
};

// A sink that writes into a text file (CR LF line ends).
class FileLineSink : public LineSink {
 public:
  explicit FileLineSink(platform::TextWriter& file) : file_(file) {}
  void write_line(std::string_view line) override { file_.write_line(line); }

 private:
  platform::TextWriter& file_;
};

// Minutes after local midnight as four digits: 437 gives "0437".
std::string time_text(int minutes);

// True when the line is a lunar event record "date,start,exact,end,code":
// a stored date (YYMMDD, or YYYYMMDD past the nineteen hundreds), three
// minute fields as the file holds them ("0", "-1", "-001", "1441", "0437")
// and an event code: a phase ("L" + phase symbol), void of course ("LV"),
// Mercury retrograde ("MR") or turning direct ("MD"), each followed by a
// sign letter.
bool is_lunar_event_line(std::string_view line);

// The event records of a whole lunar event file, without its end record:
// every line but the last is an event record, in date order, there is at
// least one (a place's period always has its phases and void periods), and
// the last line is the end record. Empty optional when the file cannot be
// read or is no whole file: cut short by a cancelled run, damaged, or
// emptied of its events.
std::optional<std::vector<std::string>> read_lunar_event_file(const std::string& file_name);

// True when read_lunar_event_file takes the file for whole.
bool lunar_event_file_complete(const std::string& file_name);

// A date-time pair of the void-of-course bookkeeping. Pairs compare as
// (date, minute) values, so that a date of 1999 is before one of 2000
// whatever the form of their texts.
struct DateTime {
  std::string date;  // YYMMDD or YYYYMMDD
  std::string time;  // four-digit time text, or "-001" for "before the period"
  // The date text followed by the time text, as the bookkeeping shows it.
  std::string key() const { return date + time; }
  bool later_than(const DateTime& other) const;
};

class LunarEvents {
 public:
  // Initialises the per-place state: no ingress, both last aspects at
  // (start date, "-001"), an empty queue, Mercury flag clear.
  void start_place(std::string_view start_date, LineSink& sink);
  // All lunar events of one day (from its first to its last midnight).
  void add_day(std::string_view date, const DayRecord& day);
  // Writes the events still queued up to `current_date` and the end record.
  void finish_place(std::string_view current_date);

  // --- the steps of add_day ---

  // The Moon's sign ingress during the day from its values Ms and Me at the
  // two midnights: sets the day's ingress time text ("0000" for none) and the
  // letter of the sign the Moon leaves.
  void day_ingress(std::string_view date, double moon_start, double moon_end);
  // Times every exact aspect of the Moon with the Sun and the planets during
  // the day, queues the phases and hands each time to note_aspect; then
  // queues the Mercury events.
  void lunar_aspects_of_day(std::string_view date, const DayRecord& day);
  // Last-aspect bookkeeping for one exact aspect.
  void note_aspect(std::string_view date, std::string_view time);
  // Writes the void-of-course records when the day has an ingress.
  void close_day();
  // Writes the queued events dated on or before `date`.
  void flush_events(std::string_view date);

  // --- state, for the tests ---
  const std::string& ingress_time() const { return ingress_time_; }
  char ingress_sign() const { return ingress_sign_; }
  // The queued event lines, one after the other.
  std::string queue() const;
  const DateTime& last_aspect_before_ingress() const { return before_; }
  const DateTime& last_aspect_after_ingress() const { return after_; }

 private:
  void queue_event(std::string_view event);
  void queue_mercury_event(std::string_view date, const DayRecord& day);
  void write_void_line(std::string_view date, std::string_view start, std::string_view end);

  LineSink* sink_ = nullptr;
  std::string ingress_time_ = "0000";  // "0000": no ingress today
  std::string ingress_date_;
  std::string day_date_;             // the day being handled
  char ingress_sign_ = 'A';          // the sign the Moon leaves at the ingress
  DateTime before_;                  // last aspect before the coming ingress
  DateTime after_;                   // last aspect after today's ingress
  std::vector<std::string> queue_;   // event lines, in date order
  bool mercury_retrograde_ = false;  // Mercury began the previous day retrograde
};

}  // namespace motions
