// The five front pages of a planner file: the cover with the intensity
// graph box and the first calendar, the COPRETCA.FRM form page, the second
// calendar, and the two month pages left blank until the month end.
#pragma once

#include <string>
#include <vector>

#include "builder/inputs.h"

namespace builder {

// The 370 lines of pages 1 to 5 for the month file of (year, month); the
// second calendar shows `calendar_year` and the year after it.
// BuildFailure "read the COPRETCA.FRM file" when that form cannot be read.
std::vector<std::string> front_pages(const Subject& subject, int year, int month,
                                     int calendar_year);

}  // namespace builder
