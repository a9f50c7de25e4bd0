// The builder program: "Build the Moravel planner file".
#pragma once

#include <string>

#include "platform/platform.h"

namespace builder {

// The whole run of builder with its command tail; the program's exit status.
int run(platform::Platform& p, const std::string& tail);

}  // namespace builder
