// Which way up a page of text lies.
#pragma once

#include <optional>

#include "page.h"

namespace zelrdd {

// How far the content is turned clockwise, in degrees; nothing when there is any doubt.
std::optional<int> FindAngle(const Page& page, int dpi);

}  // namespace zelrdd
