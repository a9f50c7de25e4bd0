#include "natal/subject.h"

namespace natal {

// spot_of indexes the layout table by field, so its rows must follow the
// order of the Field enumeration.
static constexpr bool spots_in_field_order() {
  for (std::size_t i = 0; i < kFieldSpots.size(); ++i)
    if (static_cast<std::size_t>(kFieldSpots[i].field) != i) return false;
  return true;
}
static_assert(spots_in_field_order());

std::string birth_signature(const Subject& s) {
  return s.birth_date + s.birth_time + s.birth_zone + s.birth_latitude + s.birth_longitude;
}

std::string record_file_name(std::string_view name) {
  return std::string(name) + ".NAT";
}

const FieldSpot& spot_of(Field field) {
  return kFieldSpots[static_cast<std::size_t>(field)];
}

std::optional<Field> field_at(int row, int column) {
  for (const FieldSpot& spot : kFieldSpots)
    if (spot.row == row && spot.column == column) return spot.field;
  return std::nullopt;
}

}  // namespace natal
