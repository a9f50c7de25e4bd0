// The form files COPRETCA.FRM, COPRETCR.FRM, FLYER.FRM and ORDER.FRM: fixed
// pages that ship with the system and are copied into the outputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace builder {

enum class FormStyle {
  plain,  // the line padded or cut to 50 characters
  flyer,  // code 186, then the first 49 characters of (" " + line + blanks)
  order,  // the first 49 characters of (" " + line + blanks), then code 186
};

// The 74 lines of a form page in its style. Missing lines are blank and
// bytes below 32 become blanks. BuildFailure "read the NAME file" when the
// form file cannot be read.
std::vector<std::string> form_page(const std::string& file_name, FormStyle style);

}  // namespace builder
