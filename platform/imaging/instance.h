// The bridge from the public calls to the raster algorithms. An operation on part of an image runs on a cropped copy,
// so each algorithm is written once, for whole rasters; one on a whole image copies nothing.
#pragma once

#include <memory>
#include <new>

#include "imaging/effects.h"
#include "raster.h"

namespace imaging {

struct Image {
  explicit Image(Raster pixels) : raster(std::move(pixels)) {}

  // Made on first use: the bands of a scan never need them.
  std::vector<ToneRecord>& ToneRecords();
  void CommitTone();

  Raster raster;
  std::vector<ToneRecord> toneRecords;
};

struct Instance {
  Raster& Whole() const { return image->raster; }
  bool IsWhole() const { return area.width == Whole().width && area.height == Whole().height; }

  std::shared_ptr<Image> image;
  Area area;
  int channel = kGrayChannel;
};

Handle Register(Raster raster);

// Announces an operation, and its end when the scope is left.
class ProgressScope {
 public:
  ProgressScope(Progress* record, const Instance& instance);
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  ~ProgressScope();

 private:
  void Send(Notice notice, uint16_t first, uint16_t second) const;

  Progress* m_record;
  uint16_t m_lastRow;
};

template <typename Call>
int Guarded(Call call) {
  try {
    return call();
  } catch (const Failure& failure) {
    return failure.status;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

// Registers the raster that the algorithm makes from the instance's rectangle.
template <typename Algorithm>
Handle Derive(const Instance& instance, Algorithm algorithm) {
  return Guarded([&] {
    if (instance.IsWhole()) return Register(algorithm(instance.Whole()));
    return Register(algorithm(instance.Whole().Crop(instance.area)));
  });
}

// Lets the algorithm change the instance's rectangle.
template <typename Algorithm>
int Modify(Instance& instance, Algorithm algorithm) {
  return Guarded([&] {
    if (instance.IsWhole()) {
      algorithm(instance.Whole());
    } else {
      Raster part = instance.Whole().Crop(instance.area);
      algorithm(part);
      instance.Whole().Paste(part, instance.area);
    }
    return kOk;
  });
}

// Modify, for algorithms that need a byte for each level.
template <typename Algorithm>
int ModifyLevels(Instance& instance, Algorithm algorithm) {
  return Modify(instance, [&](Raster& raster) {
    Require(raster.imageClass != ImageClass::Palette, kUnsupported);
    if (raster.IsBilevel()) {
      Raster gray = Converted(raster, ImageClass::Gray);
      algorithm(gray);
      raster = Converted(gray, ImageClass::Bilevel);
    } else {
      algorithm(raster);
    }
  });
}

}  // namespace imaging
