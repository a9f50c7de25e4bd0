/*
 * Writes the daily place file and reads it back, one bare value a line. The lines carry no labels,
 * so write_record and read_record must walk sidereal time, Moon, fast planets and slow planets in
 * the same order. A reader is opened, gives its header once and then one record per call until the
 * status is no longer ok. All its reading goes through next_line, which cuts lines out of a block
 * buffer, and the numbers are then checked by parse_number. On the writing side, the result of
 * close tells whether the whole file was written.
 */
#include "motions/daily_place_file.h"

#include <charconv>
#include <cmath>

#include "astro/number_text.h"
#include "shared/date_text.h"

namespace motions {

bool is_last_day_of_the_years(std::string_view date) {
  return shared::DateText::parse(date) == shared::DateText::last_day();
}
namespace {

constexpr std::size_t kBlockSize = 8192;   // characters read from the file at a time
constexpr double kLargestLongitude = 360;  // degrees; anything beyond is not a longitude

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole line that is one plain decimal number and nothing else.
template <typename Number>
bool parse_number(std::string_view line, Number& value) {
  // from_chars does not skip leading blanks itself, so they are taken off first.
  const std::string_view text = trimmed(line);
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value);
  // Text left over after the number, as in "12.5 7", is refused. from_chars also accepts "inf" and
  // "nan", which isfinite turns away.
  return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

}  // namespace

float DayRecord::first_of(Planet planet) const {
  // Planet numbers follow the record order, so those below 3 index `fast` directly and the rest
  // lie 3 lower in `slow`: mars (3) is slow[0], pluto (8) is slow[5].
  const auto index = static_cast<std::size_t>(planet);
  if (index < kFastPlanets) return fast[index].front();
  return slow[index - kFastPlanets].front();
}

float DayRecord::last_of(Planet planet) const {
  const auto index = static_cast<std::size_t>(planet);
  if (index < kFastPlanets) return fast[index].back();
  return slow[index - kFastPlanets].back();
}

bool DailyPlaceFileWriter::create(const std::string& file_name) {
  return file_.create(file_name);
}

void DailyPlaceFileWriter::write_header(const PlaceFileHeader& header) {
  // read_header holds the same list of fields; the two must change together, since only the order
  // tells the lines apart.
  for (const std::string* line :
       {&header.holidays, &header.place_name, &header.day_count_text, &header.start_date,
        &header.zone, &header.longitude, &header.latitude}) {
    file_.write_line(*line);
  }
}

void DailyPlaceFileWriter::write_record(const DayRecord& record) {
  std::string text;
  // Room for 101 lines of 14 characters, 1414 in all. It only saves regrowing; longer text still
  // fits.
  text.reserve(kRecordLines * 14);
  // `auto` passes each value on in its own type, the sidereal time as a double and the longitudes
  // as floats.
  const auto add = [&text](auto value) {
    text += astro::number_text(value);
    text += "\r\n";
  };
  add(record.sidereal_hours);
  for (float value : record.moon) add(value);
  for (const auto& planet : record.fast) {
    for (float value : planet) add(value);
  }
  for (const auto& planet : record.slow) {
    for (float value : planet) add(value);
  }
  file_.write(text);
}

bool DailyPlaceFileWriter::close() {
  return file_.close();
}

DailyPlaceFileReader::~DailyPlaceFileReader() {
  close();
}

bool DailyPlaceFileReader::open(const std::string& file_name) {
  // Opening again drops the earlier file along with its buffered text and end mark, which would
  // otherwise run into the new one.
  close();
  file_ = std::fopen(file_name.c_str(), "rb");
  return file_ != nullptr;
}

void DailyPlaceFileReader::close() {
  // The test lets close be called in any state, as open and the destructor do.
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  buffer_.clear();
  position_ = 0;
  file_ended_ = false;
}

// The returned view points into buffer_ and holds only until the next call, which may erase or
// move that text. Callers therefore parse or copy it at once.
bool DailyPlaceFileReader::next_line(std::string_view& line) {
  if (file_ == nullptr) return false;
  std::size_t end = buffer_.find('\n', position_);
  while (end == std::string::npos && !file_ended_) {
    // Lines already handed out are dropped, so only the unfinished line stays in front of the new
    // block. With "123.4" kept and a block starting "5", the line reads "123.45".
    buffer_.erase(0, position_);
    position_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kBlockSize);
    const std::size_t got = std::fread(buffer_.data() + kept, 1, kBlockSize, file_);
    buffer_.resize(kept + got);
    // A short block means the end of the file or a read error; both stop further reading. A file
    // that ends exactly on a block boundary takes one more read, which gets nothing.
    if (got < kBlockSize) file_ended_ = true;
    // The kept part was already searched without finding a line end, so the search starts at the
    // new text.
    end = buffer_.find('\n', kept);
  }
  // Every line of the file ends with its line end: text after the last one
  // is a line cut short (by a run that did not finish), and a cut number
  // would read as another number.
  if (end == std::string::npos) return false;
  line = std::string_view(buffer_).substr(position_, end - position_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position_ = end + 1;
  return true;
}

bool DailyPlaceFileReader::read_number(double& value) {
  std::string_view line;
  return next_line(line) && parse_number(line, value);
}

bool DailyPlaceFileReader::read_longitude(float& value) {
  std::string_view line;
  // The limit is on the size without the sign, because a negative value marks retrograde motion:
  // -359.5 passes, 360.5 does not.
  return next_line(line) && parse_number(line, value) && std::fabs(value) <= kLargestLongitude;
}

DailyPlaceFileReader::Status DailyPlaceFileReader::read_header(PlaceFileHeader& header) {
  for (std::string* field :
       {&header.holidays, &header.place_name, &header.day_count_text, &header.start_date,
        &header.zone, &header.longitude, &header.latitude}) {
    std::string_view line;
    if (!next_line(line)) return Status::damaged;
    // Copied, because the view does not outlive the next call of next_line.
    field->assign(line);
  }
  return Status::ok;
}

DailyPlaceFileReader::Status DailyPlaceFileReader::read_record(DayRecord& record) {
  std::string_view first;
  // Only before a record's first number may the lines run out without damage; from there on a
  // missing line means a record cut short. When the result is damaged, `record` may already be
  // partly overwritten.
  if (!next_line(first)) return Status::end_of_file;
  if (!parse_number(first, record.sidereal_hours)) return Status::damaged;
  for (float& value : record.moon) {
    if (!read_longitude(value)) return Status::damaged;
  }
  for (auto& planet : record.fast) {
    for (float& value : planet) {
      if (!read_longitude(value)) return Status::damaged;
    }
  }
  for (auto& planet : record.slow) {
    for (float& value : planet) {
      if (!read_longitude(value)) return Status::damaged;
    }
  }
  return Status::ok;
}

}  // namespace motions
