// What the window knows about the two kinds of feeder: how much they take and how a sheet lies in them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/dispatch.h"
#include "morlet/model_traits.h"

struct PageRange {
  uint32_t minimum = 1;
  uint32_t maximum = 1;

  uint32_t Clamp(uint32_t pages) const { return std::clamp(pages, minimum, maximum); }
};

struct Feeder {
  uint32_t type;
  ModelTraits model;

  // As the driver reports it now: an application can switch the feeder off altogether.
  static Feeder Of(const CDwelDispatch& dispatch);

  bool IsFitted() const { return type == FEEDER_RDF || type == FEEDER_ADF; }
  // The model's ADF turns a sheet over for its back, as every RDF does.
  bool AdfTurnsSheets() const { return model.adfTurnsSheets; }
  // The simple kind cannot turn a sheet over, and holds it the other way round.
  bool IsSimple() const { return model.IsSimpleFeeder(type); }

  // The pages of one batch. Each side of a two-sided original is a page.
  PageRange Pages(uint32_t paper, bool twoSided) const;
  int IconId(uint32_t orientation, bool longEdgeFirst) const;
};

bool FeedsLongEdgeFirst(const CDwelDispatch& dispatch);
