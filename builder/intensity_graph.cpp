#include "builder/intensity_graph.h"

namespace builder {

// Placeholder lines until the graph is drawn.
std::array<std::string, 9> intensity_graph(long, int, int) {
  return {};
}

}  // namespace builder
