// Pieces shared by the engine's own source files; not part of the public interface.
#pragma once

#include "astro/astronomy.h"

namespace astro {

// The tiny number that stands for an exact zero in to_polar and to_rect.
double zero_substitute(Mode mode);

// Mean longitude of the ascending lunar node, seconds of arc (not reduced): one
// formula for the lunar series and for the node beside the Chebyshev series.
double mean_node_arcseconds(double t, double t2);

}  // namespace astro
