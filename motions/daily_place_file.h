// The daily place file `<code>.LOC`: for every day of a place's period the
// interpolated positions of the Moon and the planets between two local
// midnights. One writer (part 1, the place ephemerides) and one reader
// (part 2, the planner transits) live here, so the format is in one place.
//
// Layout, text lines ended by CR LF:
//   seven header lines: holidays name, place name, day count text (with its
//   leading blank), start date (YYMMDD, or YYYYMMDD from 2000), zone, longitude, latitude;
//   then one record of 101 numbers per day, one number a line:
//     1        local sidereal time at the first midnight, hours (double)
//     2..50    Moon at 0:00, 0:30 ... 24:00 local time
//     51..77   Sun, Mercury, Venus at 0, 3 ... 24 hours (9 values each)
//     78..101  Mars, Jupiter, Saturn, Uranus, Neptune, Pluto at 0, 8, 16,
//              24 hours (4 values each)
//   Longitudes are single-precision degrees, negative when the body moved
//   retrograde at the first midnight of the day.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace motions {

// The nine planets of a record, in record order (the Moon has its own array).
enum class Planet { sun, mercury, venus, mars, jupiter, saturn, uranus, neptune, pluto };
inline constexpr int kPlanetCount = 9;

inline constexpr int kMoonValues = 49;  // every 30 minutes
inline constexpr int kFastValues = 9;   // Sun, Mercury, Venus: every 3 hours
inline constexpr int kSlowValues = 4;   // Mars to Pluto: every 8 hours
inline constexpr int kFastPlanets = 3;  // Sun, Mercury, Venus
inline constexpr int kSlowPlanets = 6;  // Mars, Jupiter, Saturn, Uranus, Neptune, Pluto
inline constexpr int kRecordLines = 101;

// Whether a stored date is the last day of the system's years, 31 December
// 2099: no place file holds a day after it, and a period that runs on past
// it ends there.
bool is_last_day_of_the_years(std::string_view date);
inline constexpr int kHeaderLines = 7;

struct PlaceFileHeader {
  std::string holidays;  // holidays file name, without ".DAT"
  std::string place_name;
  std::string day_count_text;  // as printed in the place list, e.g. " 93"
  std::string start_date;      // YYMMDD or YYYYMMDD
  std::string zone;
  std::string longitude;  // whole degrees, e.g. "75.00" or "-10.00"
  std::string latitude;
};

// One day of a place: the values of one record, as the file holds them.
struct DayRecord {
  double sidereal_hours = 0;  // local sidereal time at the first midnight
  std::array<float, kMoonValues> moon{};
  std::array<std::array<float, kFastValues>, kFastPlanets> fast{};  // Sun, Mercury, Venus
  std::array<std::array<float, kSlowValues>, kSlowPlanets> slow{};  // Mars .. Pluto

  // The planet's value at the first and at the last midnight of the day.
  float first_of(Planet planet) const;
  float last_of(Planet planet) const;
};

class DailyPlaceFileWriter {
 public:
  // Creates (replaces) the file; false when it cannot be created.
  bool create(const std::string& file_name);
  void write_header(const PlaceFileHeader& header);
  void write_record(const DayRecord& record);
  // False when any write or the close failed.
  bool close();

 private:
  platform::TextWriter file_;
};

// Reads the file back in blocks of 8192 characters, splitting them into lines
// in memory. A record that is cut short (also inside its last line) or holds
// anything but a plain number (a longitude outside -360 to 360 included)
// makes the file damaged.
class DailyPlaceFileReader {
 public:
  enum class Status { ok, end_of_file, damaged };

  DailyPlaceFileReader() = default;
  ~DailyPlaceFileReader();
  DailyPlaceFileReader(const DailyPlaceFileReader&) = delete;
  DailyPlaceFileReader& operator=(const DailyPlaceFileReader&) = delete;

  bool open(const std::string& file_name);
  void close();
  // The seven header lines; damaged when the file ends before them.
  Status read_header(PlaceFileHeader& header);
  // The next day's record; end_of_file when no line is left before it.
  Status read_record(DayRecord& record);

 private:
  // The next line without its line end; false at the end of the file and
  // for a last line without its line end.
  bool next_line(std::string_view& line);
  bool read_number(double& value);
  bool read_longitude(float& value);

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::size_t position_ = 0;
  bool file_ended_ = false;
};

}  // namespace motions
