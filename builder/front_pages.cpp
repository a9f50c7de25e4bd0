#include "builder/front_pages.h"

#include "builder/forms.h"

namespace builder {

// Placeholder: the form page and blank lines until the cover and the
// calendars are laid out.
std::vector<std::string> front_pages(const Subject&, int, int, int) {
  std::vector<std::string> lines(74);
  std::vector<std::string> form = form_page("COPRETCA.FRM", FormStyle::plain);
  lines.insert(lines.end(), form.begin(), form.end());
  lines.resize(370);
  return lines;
}

}  // namespace builder
