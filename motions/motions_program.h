// The motions program: "Compute planet locations".
#pragma once

#include <string>

#include "platform/platform.h"

namespace motions {

// The whole run of motions with its command tail; the program's exit status.
int run(platform::Platform& p, const std::string& tail);

}  // namespace motions
