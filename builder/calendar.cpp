#include "builder/calendar.h"

namespace builder {

// Placeholder blocks of the right length until the calendars are drawn.
std::vector<std::string> first_calendar(int, int) {
  return std::vector<std::string>(46);
}
std::vector<std::string> second_calendar(int) {
  return std::vector<std::string>(67);
}

}  // namespace builder
