#include "motions/motions_ephemerides.h"

#include "astro/astronomy.h"
#include "motions/clock_minutes.h"
#include "motions/lunar_events.h"
#include "motions/motions_day_record.h"
#include "shared/holidays.h"

namespace motions {
namespace {

constexpr std::string_view kMissingDaylightDates =
    "Warning!  Holiday file doesn't contain required daylight savings time dates.";

std::string loc_file(const PlaceRecord& place) {
  return place.code + ".LOC";
}
std::string voc_file(const PlaceRecord& place) {
  return place.code + ".VOC";
}

bool same_header(const PlaceFileHeader& a, const PlaceFileHeader& b) {
  return a.holidays == b.holidays && a.place_name == b.place_name &&
         a.day_count_text == b.day_count_text && a.start_date == b.start_date && a.zone == b.zone &&
         a.longitude == b.longitude && a.latitude == b.latitude;
}

// The daylight records of the place's holidays file; the warning line when
// the file lacks a start or an end within the period.
std::vector<shared::DaylightRecord> daylight_records(platform::Screen& screen,
                                                     const PlaceRecord& place) {
  std::optional<shared::DaylightDates> dates =
      shared::read_daylight_dates(place.holidays, place.start_date);
  if (!dates) throw RunFailure{shared::holidays_action(place.holidays)};
  if (dates->found != -1) screen.print_line(kMissingDaylightDates);
  return std::move(dates->records);
}

// The method that serves the daily record of a date: both of its midnights
// are computed with it, so that no record mixes two methods.
astro::Ephemeris record_ephemeris(const std::string& date) {
  return astro::ephemeris_for(astro::parse_date(date));
}

// The positions at local midnight (standard or daylight time, as the clock
// reads at that midnight) of one date at the place: "0000" begins the date,
// "2400" ends it. Five progress dots during the houses, one after the bodies
// (none when the midnight is computed a second time).
astro::Moment midnight_positions(platform::Screen& screen, const PlaceRecord& place,
                                 const std::string& date, std::string_view clock, int daylight_flag,
                                 astro::Ephemeris ephemeris, bool dots = true) {
  const astro::ProgressDot dot = [&screen] { screen.print("."); };
  const astro::Moment moment = astro::compute_moment({.date = date,
                                                      .clock = clock,
                                                      .zone = text_value(place.zone),
                                                      .daylight_flag = daylight_flag,
                                                      .longitude = text_value(place.longitude),
                                                      .latitude = text_value(place.latitude),
                                                      .ephemeris = ephemeris},
                                                     astro::Mode::motions, dots ? dot : nullptr);
  if (dots) screen.print(".");
  return moment;
}

}  // namespace

PlaceFileHeader place_file_header(const PlaceRecord& place) {
  return {.holidays = place.holidays,
          .place_name = place.place_name,
          .day_count_text = place.day_count_text,
          .start_date = place.start_date,
          .zone = place.zone,
          .longitude = place.longitude,
          .latitude = place.latitude};
}

bool place_files_complete(const PlaceRecord& place) {
  if (!lunar_event_file_complete(voc_file(place))) return false;
  DailyPlaceFileReader daily;
  if (!daily.open(loc_file(place))) return false;
  PlaceFileHeader header;
  return daily.read_header(header) == DailyPlaceFileReader::Status::ok &&
         same_header(header, place_file_header(place));
}

void build_place_files(platform::Platform& p, const PlaceRecord& place, TimeEstimate& estimate) {
  platform::Screen& screen = p.screen();
  DailyPlaceFileWriter daily;
  if (!daily.create(loc_file(place))) throw RunFailure{"build file " + loc_file(place) + ","};
  screen.print_line();
  screen.print_line(" building: " + place.code);

  platform::TextWriter lunar_file;
  if (!lunar_file.create(voc_file(place))) throw RunFailure{"build file " + voc_file(place) + ","};
  // The header only once the old lunar event file is gone: with its end
  // record it would make a daily place file of just the header pass for
  // complete.
  daily.write_header(place_file_header(place));
  const std::vector<shared::DaylightRecord> daylight = daylight_records(screen, place);
  // The lunar events are timed on each day's own 1440 minutes and written
  // in clock minutes.
  FileLineSink lunar_file_sink(lunar_file);
  const ClockChanges clock_changes(daylight);
  ClockMinuteSink lunar_sink(lunar_file_sink, clock_changes);
  LunarEvents lunar;
  lunar.start_place(place.start_date, lunar_sink);

  // Only the previous midnight is kept: memory stays at one day's values
  // however long the period.
  astro::Moment previous;
  std::string current_date;  // the date of the previous midnight
  std::string running_date = place.start_date;
  for (int day = 0; day <= place.day_count; ++day) {
    screen.print(current_date);
    // The midnight after the last day of the years is that day's 24:00 (the
    // next date lies beyond the years), and it ends the period. A midnight keeps
    // the clock time of the day it ends: the clock changes only at 2 AM.
    const bool years_end = is_last_day_of_the_years(current_date);
    // This midnight ends the record of the previous date (the first one only
    // begins the record of the start date) and takes that record's method.
    const astro::Ephemeris ephemeris = record_ephemeris(day > 0 ? current_date : running_date);
    const astro::Moment today =
        years_end
            ? midnight_positions(screen, place, current_date, "2400",
                                 shared::daylight_flag(current_date, daylight), ephemeris)
            : midnight_positions(screen, place, running_date, "0000",
                                 shared::midnight_daylight_flag(running_date, daylight), ephemeris);
    if (day > 0) {
      const DayRecord record = make_day_record(previous, today);
      daily.write_record(record);
      lunar.add_day(current_date, record);
    }
    previous = today;
    update_estimate(p, estimate);
    p.keyboard().serve_events();
    if (years_end) break;
    current_date = running_date;
    running_date = astro::next_date(running_date);
    // Where the method changes (31 December 1999 to 1 January 2000) the
    // midnight that begins the next record is computed again with its method.
    if (record_ephemeris(current_date) != ephemeris) {
      previous = midnight_positions(screen, place, current_date, "0000",
                                    shared::midnight_daylight_flag(current_date, daylight),
                                    record_ephemeris(current_date), false);
    }
  }
  lunar.finish_place(current_date);

  if (!daily.close()) {
    // The lunar event file already holds its end record: without it gone the
    // damaged daily place file would pass for complete in the next run.
    lunar_file.close();
    platform::delete_file(voc_file(place));
    throw RunFailure{"build file " + loc_file(place) + ","};
  }
  if (!lunar_file.close()) throw RunFailure{"build file " + voc_file(place) + ","};
  screen.print_line();
}

void compute_place_ephemerides(platform::Platform& p, TimeEstimate& estimate) {
  PlaceListReader places;
  places.open();
  PlaceRecord place;
  while (places.next(place)) {
    if (!place_files_complete(place)) build_place_files(p, place, estimate);
    p.keyboard().serve_events();
  }
}

}  // namespace motions
