// The city list: the file "CITIES.DAT" of places with their coordinates and
// zone, the browser that F2 opens over it on the two place rows of the entry
// form, and the appending of the places a saved subject brings that are not
// in it yet, so the list grows with what the user has entered before.
//
// File: one city per line; characters 1 to 18 are the coordinates-and-zone
// text as typed on the form (for example "40N34 75W10 5"), padded with blanks
// to 18; the place name runs from character 19 to the end of the line.
//
// Use from the natal program (one CityList for the whole run, made at
// start-up over the program's platform and Look; it keeps the store and the
// search word between calls, and draws with the Look's current palette, so
// the colour switch F9 shows in whatever it draws next):
//
//   F2 on a place row:      int n = cities.browse_cities();
//                           if (n > 0) { const City& c = cities.city(n); ... }
//     `c.coordinates` is characters 1 to 18 of the line and may be SHORTER
//     than 18 (a short line): pad it with blanks to kCityCoordinatesWidth
//     when writing it at column 62, so no old characters stay behind it.
//     `c.name` may be longer than the Location field: cut it to 35 (and
//     remove its trailing blanks) before padding it with fill characters.
//     browse_cities() leaves output on the whole screen; the caller redraws
//     the status line and the help area as after any F2.
//
//   At save (after a passed full check):
//     cities.add_new_places({birth_name, birth_coordinates},
//                           {planner_name, planner_coordinates});
//     with the place names and the coordinates-and-zone field texts as the
//     full check read them (values: fill characters gone, trailing blanks
//     removed).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "natal/form_style.h"
#include "platform/platform.h"

namespace natal {

inline constexpr std::string_view kCityFile = "CITIES.DAT";
// The browser holds at most this many cities (the first lines of the file).
inline constexpr int kMaxCities = 512;
// Characters 1 to 18 of a line: the coordinates-and-zone text.
inline constexpr int kCityCoordinatesWidth = 18;

struct City {
  std::string name;         // characters 19 to the end of the line
  std::string coordinates;  // characters 1 to 18 (fewer on a short line)
};

class CityList {
 public:
  CityList(platform::Platform& p, const Look& look) : p_(p), look_(look) {}

  // Loads and sorts the store when it is not loaded yet; the number of
  // cities. A missing file shows the notice "File CITIES.DAT not found!
  // Press ENTER." on row 25, waits for a line and leaves the store empty.
  int load_cities();

  // The browser in rows 15 to 25. The number of the chosen city (ENTER), or
  // 0 when the user leaves with ESC or the list is empty or missing.
  int browse_cities();

  // City `number` (1 to count()) of the sorted store.
  const City& city(int number) const { return cities_.at(static_cast<std::size_t>(number - 1)); }
  int count() const { return static_cast<int>(cities_.size()); }

  // Appends the birth place, then the planner place, to the city file when
  // their names are in none of its lines (exact comparison of the whole
  // name; blanks at the end of a line do not count), each as its
  // coordinates text padded or cut to 18 and the name. A place whose name is
  // empty is never added, the same new name is added once, and nothing is
  // added when the file is missing (an empty file takes the places). After
  // an append the store is loaded again at its next use.
  void add_new_places(const City& birth, const City& planner);

 private:
  void show_missing_file_notice();
  void read_city_file(const std::vector<std::string>& lines);

  platform::Platform& p_;
  const Look& look_;
  bool loaded_ = false;
  std::vector<City> cities_;             // the sorted store
  std::set<std::string> names_in_file_;  // every name of the file, also past the store
  std::string search_word_;              // in capitals; empty until the first F5
};

}  // namespace natal
