// The natal program: "Specify personal details".
#pragma once

#include <string>

#include "platform/platform.h"

namespace natal {

// The whole run of natal with its command tail; the program's exit status.
int run(platform::Platform& p, const std::string& tail);

}  // namespace natal
