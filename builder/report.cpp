#include "builder/report.h"

#include <algorithm>
#include <array>
#include <optional>

#include "builder/build_context.h"
#include "builder/calendar.h"
#include "builder/codes.h"
#include "builder/forms.h"
#include "builder/intensity_graph.h"
#include "builder/page_file.h"
#include "shared/program_frame.h"

namespace builder {
namespace {

// Content lines on one report page, between the box top and the box bottom.
constexpr int kContentLines = 70;
// The first page after the cover and the COPRETCR.FRM page.
constexpr int kFirstContentPage = 3;
// The notes pages fill the booklet up to this page number.
constexpr int kLastNotesPage = 73;
// The number printed on the report's last footer.
constexpr std::string_view kLastFooterNumber = " 76";
// A month change that finds fewer lines than this on the page draws the
// box lines and starts the month on the same page.
constexpr int kRoomForMonth = 57;
// Below this many lines the closing notes box shares the last month's page.
constexpr int kRoomForNotes = 50;
// Above this line count a Moon transit text starts on the next page.
constexpr int kRoomForMoonText = 62;

// Limits of what one month and one day hold; beyond them lines and events
// are dropped.
constexpr std::size_t kDayBufferLines = 500;
constexpr std::size_t kDayEvents = 200;
constexpr std::size_t kLongTermEntries = 60;
// Moon transits: the five aspects "cxsto" to the twelve natal points.
constexpr int kMoonTransits = 60;
// Database record of Moon transit entry n is kMoonRecords + n.
constexpr int kMoonRecords = 60;
// Day header and holiday lines are right-aligned in this width.
constexpr std::size_t kDayLineWidth = 47;
// Pending long-term prefixes per line.
constexpr std::size_t kPendingWidth = 42;

const std::string kBoxTop = ch(code::kTopLeft) + ch(code::kHorizontal, 48) + ch(code::kTopRight);
const std::string kBoxBottom =
    ch(code::kBottomLeft) + ch(code::kHorizontal, 48) + ch(code::kBottomRight);

std::string without_leading_blank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The glyph of the sign after sign letter N: where the Moon goes at the
// end of its void.
std::string next_sign_glyph(char sign) {
  int at = position_in(kBodySignCodes.substr(12), sign);
  return at == 0 ? std::string(" ") : ch(body_sign_glyph(12 + at + 1));
}

std::string month_title(const shared::DateText& d) {
  return "    " + std::string(month_name(d.month)) + "  " + year_text(d.year);
}

class Report {
 public:
  Report(PlannerRun& run, std::string name) : run_(run), name_(std::move(name)) {}

  void write() {
    if (!file_.create(name_)) throw BuildFailure{write_action(name_)};
    while (auto record = run_.motions.next()) {
      run_.services.serve_events();
      if (record->day_header) {
        day_header(record->date);
      } else {
        if (!day_) throw BuildStop{"INVALID SEQUENCE FOR TRANSIT TIMES"};
        event(*record);
      }
    }
    if (!day_) throw BuildFailure{run_.motions_failure()};
    end_day();
    month_change(nullptr);
    closing_sections();
    back_pages();
    if (!file_.close()) throw BuildFailure{write_action(name_)};
    run_.services.finished(name_);
  }

 private:
  struct DayEvent {
    int exact;
    std::size_t lead_in;
    std::string text;
  };
  struct LongTerm {
    std::string key;
    bool pending;
  };

  // The line writer: every content line of the report goes through here.
  void line(std::string_view text) {
    if (++count_ > kContentLines) {
      file_.append(kBoxBottom);
      file_.append(footer(page_));
      count_ = 1;
      ++page_;
    }
    if (count_ == 1) {
      file_.append(header(page_));
      file_.append(kBoxTop);
    }
    // A text of the full width is a box line of its own.
    if (text.size() == kLineWidth)
      file_.append(text);
    else
      file_.append(ch(code::kVertical) + fit(text, kReportWidth) + ch(code::kVertical));
  }
  void lines(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) line(t);
  }
  void blank_lines_to_page_end() {
    while (count_ < kContentLines) line("");
  }
  // A page holding "NOTES AND MEMOS" and nothing else.
  void notes_page() {
    line(shared::centred("NOTES AND MEMOS", kReportWidth));
    for (int i = 1; i < kContentLines; ++i) line("");
  }

  // Odd pages carry the title left and the product right, even pages the
  // other way round, as the two sides of an open booklet.
  std::string header(int page) const {
    const std::string& title = run_.subject.title;
    if (page % 2 == 1) return " " + fit(title, 38) + product_name() + " ";
    return " " + product_name() + right_aligned(title, 38) + " ";
  }
  std::string footer(int page) const {
    if (page % 2 == 1) return " " + fit(name_, 38) + right_aligned(with_blank(page), 10) + " ";
    return fit(with_blank(page), 11) + right_aligned(name_, 38) + " ";
  }

  // Pages 1 and 2, and the start of page 3.
  void front_pages(const shared::DateText& first) {
    std::vector<std::string> calendar = second_calendar(first.year);
    std::vector<std::string> cover = {
        shared::centred(product_name() + "  Forecast Report", kLineWidth),
        "",
        shared::centred("UNIQUELY PREPARED FOR", kLineWidth),
        "",
        shared::centred(run_.subject.title, kLineWidth),
    };
    // Two blank lines above the calendar, one above a calendar of 68 lines
    // (a year of 65 week lines), so that the cover stays one page.
    while (cover.size() + calendar.size() < kPageLines) cover.push_back("");
    cover.insert(cover.end(), calendar.begin(), calendar.end());
    cover.resize(kPageLines);
    file_.append(cover);
    file_.append(form_page("COPRETCR.FRM", FormStyle::plain));
    // Nothing is on page 3 yet: its first line opens it.
    count_ = 0;
    page_ = kFirstContentPage;
    if (first.day == 1) month_start(first);
  }

  void month_start(const shared::DateText& d) {
    line(month_title(d));
    for (const std::string& g : intensity_graph(run_.subject.birth_day_number, d.year, d.month))
      line("   " + ch(code::kVertical) + g);
    line("");
  }

  void day_header(const shared::DateText& d) {
    if (d.day == 1) run_.services.progress(d.text() + " ");
    run_.services.progress(".");
    if (!day_) {
      front_pages(d);
    } else {
      end_day();
      if (d.month != day_->month || d.year != day_->year) month_change(&d);
    }
    day_ = d;
    start_day(d);
  }

  void start_day(const shared::DateText& d) {
    std::string day_line = std::string(weekday_name(shared::weekday(shared::day_number(d)))) +
                           fit(std::string(month_name(d.month)) + with_blank(d.day), 15);
    header_at_ =
        day_buffer_.size() < kDayBufferLines ? std::optional(day_buffer_.size()) : std::nullopt;
    buffer(right_aligned(day_line, kDayLineWidth));
    mercury_ = "   ";
    if (d.mmdd() == run_.subject.birth.mmdd()) buffer(std::string(32, ' ') + "Happy Birthday!");
    std::string holiday = run_.holidays.text_for(d);
    std::size_t slash = holiday.find('/', 1);
    if (!holiday.empty() && slash != std::string::npos) {
      buffer(right_aligned(holiday.substr(0, slash), kDayLineWidth));
      buffer(right_aligned(holiday.substr(slash + 1), kDayLineWidth));
    } else if (!holiday.empty()) {
      buffer(right_aligned(holiday, kDayLineWidth));
    }
  }

  void buffer(std::string text) {
    if (day_buffer_.size() < kDayBufferLines) day_buffer_.push_back(std::move(text));
  }
  void buffer(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) buffer(t);
  }

  void event(const MotionsRecord& r) {
    const std::string key = r.key();
    const char body = key[0];
    if (body == 'L' && key[1] == 'V') {
      void_line(r);
    } else if (body == 'L') {
      phase_line(r);
    } else if (body == 'M') {
      mercury_ = ch(code::kMercury) + ch(key[1] == 'R' ? code::kRetrograde : code::kDirect) +
                 glyph_of(key[2]);
    } else if (std::string_view("jsunp").find(body) != std::string_view::npos) {
      slow_transit(r);
    } else if (r.exact > 0) {
      day_event(r);
    }
  }

  void void_line(const MotionsRecord& r) {
    const std::string enters =
        "   " + ch(code::kMoon) + ch(code::kEnters) + next_sign_glyph(r.text[2]);
    const bool before = r.start<0, after = r.end> 1440;
    std::string time;
    if (before && after)
      time = ch(code::kExact);
    else if (before)
      time = ch(code::kBefore) + " -" + clock_text(r.end) + enters;
    else if (after)
      time = without_leading_blank(clock_text(r.start)) + " - " + ch(code::kAfter);
    else
      time = without_leading_blank(clock_text(r.start)) + " -" + clock_text(r.end) + enters;
    buffer("  " + ch(code::kVoid) + " " + glyph_prefix(r.key()) + time);
  }

  void phase_line(const MotionsRecord& r) {
    int phase = position_in(kPhaseCodes, r.text[1]);
    if (phase == 0) return;  // no Moon event the report knows
    buffer("  " + ch(phase_glyph(phase)) + " " + glyph_of(r.text[2]) + "  " +
           without_leading_blank(clock_text(r.exact)));
  }

  // Jupiter to Pluto: written on the day they are exact, and listed at the
  // month's end when they were in force but never exact.
  void slow_transit(const MotionsRecord& r) {
    const std::string key = r.key();
    LongTerm* entry = nullptr;
    for (LongTerm& e : long_term_)
      if (e.key == key) entry = &e;
    if (!entry && long_term_.size() < kLongTermEntries) {
      long_term_.push_back({key, true});
      entry = &long_term_.back();
    }
    if (r.exact <= 0) return;
    if (entry) entry->pending = false;
    const std::string lead_in = " " + with_blank(day_->day) + " " + glyph_prefix(key);
    lines(fill_lines(lead_in + database_text(key), lead_in.size()));
  }

  void day_event(const MotionsRecord& r) {
    if (events_.size() >= kDayEvents) return;
    const std::string key = r.key();
    const std::string lead_in = clock_text(r.exact) + "  " + glyph_prefix(key);
    if (key[0] == 'l') {
      // The Moon transit texts stand in the MOON TRANSITS section, with
      // the dates on which each was exact.
      events_.push_back({r.exact, lead_in.size(), lead_in + "q.v."});
      int aspect = position_in(kAspectCodes, key[1]);
      int point = position_in(kNatalPointCodes, key[2]);
      if (aspect > 0 && point > 0)
        moon_dates_[static_cast<std::size_t>(12 * (aspect - 1) + point - 1)] +=
            " " + std::to_string(day_->month) + "/" + std::to_string(day_->day);
    } else {
      events_.push_back({r.exact, lead_in.size(), lead_in + database_text(key)});
    }
  }

  // The readable part of a key's database text, behind its key.
  std::string database_text(const std::string& key) const {
    std::string text = printable(run_.database.text(key, run_.motions_failure()));
    return text.size() > 3 ? text.substr(3) : std::string();
  }

  // The day's Mercury mark into its header line, then its events in time
  // order into the day buffer.
  void end_day() {
    if (header_at_) day_buffer_[*header_at_].replace(11, 3, mercury_);
    // A bubble sort that exchanges neighbours only when the later one is
    // strictly earlier, so events of the same minute keep their file order.
    for (std::size_t pass = 1; pass < events_.size(); ++pass)
      for (std::size_t i = 0; i + pass < events_.size(); ++i)
        if (events_[i + 1].exact < events_[i].exact) std::swap(events_[i], events_[i + 1]);
    for (const DayEvent& e : events_) buffer(fill_lines(e.text, e.lead_in));
    events_.clear();
  }

  // The end of a month: its long-term transits never exact, its days; then
  // the next month's title and graph, when one begins.
  void month_change(const shared::DateText* next) {
    std::string pending;
    for (const LongTerm& e : long_term_)
      if (e.pending) pending += glyph_prefix(e.key);
    if (!pending.empty()) {
      line("  " + ch(code::kExact) + "  " + pending.substr(0, kPendingWidth));
      for (std::size_t at = kPendingWidth; at < pending.size(); at += kPendingWidth)
        line("     " + pending.substr(at, kPendingWidth));
    }
    long_term_.clear();
    lines(day_buffer_);
    day_buffer_.clear();
    header_at_.reset();
    if (!next) return;
    if (count_ < kRoomForMonth) {
      line(kBoxBottom);
      line(kBoxTop);
    } else {
      blank_lines_to_page_end();
    }
    month_start(*next);
  }

  // NOTES AND MEMOS, MOON TRANSITS and the notes pages up to page 73.
  void closing_sections() {
    if (count_ < kRoomForNotes) {
      line(kBoxBottom);
      line(kBoxTop);
      line(shared::centred("NOTES AND MEMOS", kReportWidth));
    }
    blank_lines_to_page_end();
    // MOON TRANSITS opens an odd page.
    if (page_ % 2 == 1) notes_page();
    line("");
    line(shared::centred("MOON TRANSITS", kReportWidth));
    line("");
    for (int n = 1; n <= kMoonTransits; ++n) {
      std::string text = printable(run_.database.record(kMoonRecords + n));
      text.resize(std::max<std::size_t>(text.size(), 3), ' ');
      if (count_ > kRoomForMoonText) {
        // The last of these blank lines opens the next page.
        for (int i = count_; i < kContentLines + 1; ++i) line("");
      } else {
        line("");
      }
      const std::string prefix = glyph_prefix(text.substr(0, 3));
      lines(
          fill_lines(prefix + text.substr(3) + ". " + moon_dates_[static_cast<std::size_t>(n - 1)],
                     prefix.size()));
    }
    blank_lines_to_page_end();
    while (page_ <= kLastNotesPage) notes_page();
    file_.append(kBoxBottom);
    file_.append(std::string(kLastFooterNumber) + right_aligned(name_, 46) + " ");
  }

  // The natal chart pages and the two form pages.
  void back_pages() {
    file_.append(run_.subject.natal_pages);
    file_.append_blank(kPageLines);
    std::vector<std::string> flyer = form_page("FLYER.FRM", FormStyle::flyer);
    std::vector<std::string> order = form_page("ORDER.FRM", FormStyle::order);
    file_.append(flyer);
    file_.append(order);
  }

  PlannerRun& run_;
  const std::string name_;
  PageFile file_;
  int count_ = 0;                         // content lines on the page, 0 to 70
  int page_ = kFirstContentPage;          // the page being written
  std::optional<shared::DateText> day_;   // the day being read
  std::vector<std::string> day_buffer_;   // the month's day lines
  std::optional<std::size_t> header_at_;  // the day's header line in the buffer
  std::vector<DayEvent> events_;          // the day's events with an exact minute
  std::vector<LongTerm> long_term_;       // the month's slow transits
  std::array<std::string, kMoonTransits> moon_dates_;
  std::string mercury_ = "   ";
};

}  // namespace

std::string clock_text(int minutes) {
  int hour = minutes / 60;
  const int minute = minutes - 60 * hour;
  const bool morning = hour < 12 || hour == 24;
  if (hour > 12) hour -= 12;
  if (hour == 0) hour = 12;
  std::string mm = std::to_string(minute);
  if (mm.size() < 2) mm = "0" + mm;
  return " " + std::to_string(hour) + ":" + mm + (morning ? " AM" : " PM");
}

std::vector<std::string> fill_lines(std::string_view text, std::size_t lead_in) {
  std::string s = " " + std::string(text);
  if (code_of(s.back()) > '@') s += '.';
  const std::size_t first = std::min(lead_in + 1, s.size());
  std::vector<std::string> out;
  std::string line = s.substr(0, first);
  std::string word;
  auto add_word = [&] {
    if (word.empty()) return;
    if (line.size() + word.size() > kReportWidth) {
      out.push_back(line.substr(0, kReportWidth));
      line = word.front() == ' ' ? word.substr(1) : word;
    } else {
      line += word;
    }
    word.clear();
  };
  for (std::size_t i = first; i < s.size(); ++i) {
    const unsigned char c = code_of(s[i]);
    if (c >= 128 || c == ' ') {
      add_word();
      word = " ";
      if (c >= 128) word += static_cast<char>(c - 128);
    } else {
      word += s[i];
    }
  }
  add_word();
  out.push_back(line.substr(0, kReportWidth));
  return out;
}

void write_report(PlannerRun& run) {
  const std::string name = run.output_name(0);
  if (!run.services.confirm(name)) return;
  Report(run, name).write();
}

}  // namespace builder
