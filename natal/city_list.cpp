#include "natal/city_list.h"

namespace natal {

int CityList::load_cities() {
  return count();
}

int CityList::browse_cities() {
  load_cities();
  return 0;
}

void CityList::add_new_places(const City&, const City&) {}

}  // namespace natal
