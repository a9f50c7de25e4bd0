// Pieces shared by the engine's own source files; not part of the public interface.
#pragma once

#include "astro/astronomy.h"

namespace astro {

// The tiny number that stands for an exact zero in to_polar and to_rect.
double zero_substitute(Mode mode);

}  // namespace astro
