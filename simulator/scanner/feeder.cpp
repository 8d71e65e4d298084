// Feeds the sides of the stack in the order that the mode asks for.
#include "simulator/scanner/feeder.h"

#include <algorithm>
#include <utility>

namespace sim {

// Each sheet starts with both sides present. The back is turned once, here, so Feed hands it out
// as it is.
void Feeder::Add(const Sheet& sheet) { m_sheets.push_back({sheet.front, sheet.back.Turned(180)}); }

bool Feeder::CanFeed(FeedMode mode) const {
  return std::ranges::any_of(m_sheets, [mode](const Sides& sides) { return sides.front || mode.bothSides; });
}

// Two sheets fed on both sides come as front 1, back 1, front 2, back 2, or from the last side as
// back 2, front 2, back 1, front 1.
std::optional<Original> Feeder::Feed(FeedMode mode) {
  std::optional<Original> side;
  // Goes on past a sheet that had only its back left when the mode takes one side: that back is
  // dropped and yields nothing.
  while (!side && !m_sheets.empty()) {
    const auto sheet = mode.firstSideFirst ? m_sheets.begin() : m_sheets.end() - 1;
    if (!mode.bothSides) sheet->back.reset();
    const bool takeFront = mode.firstSideFirst ? sheet->front.has_value() : !sheet->back;
    side = std::exchange(takeFront ? sheet->front : sheet->back, std::nullopt);
    if (!sheet->front && !sheet->back) m_sheets.erase(sheet);
  }
  return side;
}

}  // namespace sim
