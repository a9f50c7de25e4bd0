/*
 * Loads a form file and makes it a page of exactly 74 lines of 50 characters, dropping lines
 * beyond that.
 */
#include "builder/forms.h"

#include "builder/codes.h"
#include "builder/inputs.h"
#include "platform/files.h"

namespace builder {

std::vector<std::string> form_page(const std::string& file_name, FormStyle style) {
  auto lines = platform::read_lines(file_name);
  if (!lines) throw BuildFailure{"read the " + file_name + " file"};
  std::vector<std::string> page;
  for (std::size_t i = 0; i < 74; ++i) {
    std::string line = i < lines->size() ? printable((*lines)[i]) : std::string();
    switch (style) {
      case FormStyle::plain:
        page.push_back(fit(line, 50));
        break;
      case FormStyle::flyer:
        // The added blank counts towards the 49, so at most 48 characters of the form's own line
        // remain beside the border.
        page.push_back(ch(code::kDoubleVertical) + fit(" " + line, 49));
        break;
      case FormStyle::order:
        page.push_back(fit(" " + line, 49) + ch(code::kDoubleVertical));
        break;
    }
  }
  return page;
}

}  // namespace builder
