/*
 * Turns the feeder type and model reported by the driver into page limits and icon resources. Of
 * takes a snapshot, and the other methods work from it without asking the driver again.
 */
#include "pages/feeder.h"

#include <iterator>

#include "pages/page_ids.h"

namespace {

struct Capacity {
  uint32_t largeSheets;
  uint32_t otherSheets;
};
constexpr Capacity kAdfCapacity = {15, 30};
constexpr Capacity kRdfCapacity = {25, 50};

struct Icons {
  int longEdgeFirst;
  int shortEdgeFirst;
};

// By FeedOrientation.
constexpr Icons kRdfIcons[] = {
    {IDI_RDF_BOTTOM_LONG, IDI_RDF_BOTTOM_SHORT},
    {IDI_RDF_TOP_LONG, IDI_RDF_TOP_SHORT},
    {IDI_RDF_LEFT_LONG, IDI_RDF_LEFT_SHORT},
    {IDI_RDF_RIGHT_LONG, IDI_RDF_RIGHT_SHORT},
};
constexpr Icons kAdfIcons[] = {
    {IDI_ADF_BOTTOM_LONG, IDI_ADF_BOTTOM_SHORT},
    {IDI_ADF_TOP_LONG, IDI_ADF_TOP_SHORT},
    {IDI_ADF_LEFT_LONG, IDI_ADF_LEFT_SHORT},
    {IDI_ADF_RIGHT_LONG, IDI_ADF_RIGHT_SHORT},
};

constexpr bool IsLarge(uint32_t paper) {
  return paper == PAPER_A3 || paper == PAPER_B4 || paper == PAPER_11X17 || paper == PAPER_LEGAL;
}

}  // namespace

Feeder Feeder::Of(const CDwelDispatch& dispatch) {
  return {dispatch.AskDevice(DRVCTL_GETFEEDERTYPE), TraitsOfModel(dispatch.AskDevice(DRVCTL_GETMODEL))};
}

// A two-sided A3 original in an ADF gives 2 to 30 pages: two sides times 15 large sheets. A type
// other than FEEDER_ADF gets the RDF capacity.
PageRange Feeder::Pages(uint32_t paper, bool twoSided) const {
  const Capacity capacity = type == FEEDER_ADF ? kAdfCapacity : kRdfCapacity;
  const uint32_t sides = twoSided ? 2 : 1;
  return {sides, sides * (IsLarge(paper) ? capacity.largeSheets : capacity.otherSheets)};
}

// An orientation beyond the four rows takes the bottom row of kRdfIcons, so neither table is read
// past its end.
int Feeder::IconId(uint32_t orientation, bool longEdgeFirst) const {
  const bool known = orientation < std::size(kRdfIcons);
  const Icons icons = known ? (IsSimple() ? kAdfIcons : kRdfIcons)[orientation] : kRdfIcons[FEED_BOTTOM];
  return longEdgeFirst ? icons.longEdgeFirst : icons.shortEdgeFirst;
}

bool FeedsLongEdgeFirst(const CDwelDispatch& dispatch) { return dispatch.ReadPaperEdge() == 1; }
