// Finds the blots of a page: its pieces of connected ink, which in text are letters, dots and stops.
#pragma once

#include <vector>

#include "page.h"

namespace zelrdd {

// Leaves out lone pixels. The page must not be transposed.
std::vector<Box> FindBlots(const Page& page);

}  // namespace zelrdd
