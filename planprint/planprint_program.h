// The print program's main flow: planprint [options] NAME [MONTHS...].
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace planprint {

// Runs the program on its arguments (without the program name); messages
// go to `out`, failures to `err`. Returns the exit status: 0, or 1 after a
// failure.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace planprint
