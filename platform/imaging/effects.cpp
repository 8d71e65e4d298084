// Neighbourhood effects, posterization and merging. Each is a rule that gives one sample from an untouched copy of
// the image; beyond the edges the outermost pixels repeat.
#include <cstdlib>

#include "instance.h"

namespace imaging {
namespace {

// Refuses out-of-range arguments before the image is touched, then passes a rule through
// ModifyLevels to Rewrite, which calls it for each pixel of one channel after another. The rule
// reads neighbours through a Plane over the copy, so results already written never feed into later
// ones. Blur and Merge call ModifyLevels themselves, since one needs two passes and the other a
// second image prepared first.
constexpr Channels kAllChannels{true, true, true};
constexpr int kMaxDespeckleSize = 15;

// One channel of a raster.
struct Plane {
  int At(int x, int y) const {
    x = std::clamp(x, 0, raster.width - 1);
    return raster.Row(std::clamp(y, 0, raster.height - 1))[x * raster.Samples() + sample];
  }

  // The area must hold at least one pixel, or the division fails. Adding half the count rounds to
  // nearest: a sum of 10 over 4 pixels gives 3, not 2.
  int Mean(const Area& area) const {
    int64_t sum = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
      for (int x = area.left; x < area.left + area.width; ++x) sum += At(x, y);
    }
    const int64_t count = int64_t{area.width} * area.height;
    return static_cast<int>((sum + count / 2) / count);
  }

  // Only a reference, so the raster must outlive the plane.
  const Raster& raster;
  int sample;
};

// Rows run from the top and pixels from the left, one channel at a time; Pixelize relies on this
// order. Rules may return values outside the sample range, as the result is clamped here.
template <typename Rule>
void Rewrite(Raster& raster, Channels channels, Rule rule) {
  const Raster source = raster;
  for (int sample = 0; sample < raster.Samples(); ++sample) {
    if (!raster.IsSelected(channels, sample)) continue;
    for (int y = 0; y < raster.height; ++y) {
      for (int x = 0; x < raster.width; ++x) {
        raster.Row(y)[x * raster.Samples() + sample] = ClampLevel(rule(Plane{source, sample}, x, y));
      }
    }
  }
}

template <typename Rule>
int Apply(Instance& instance, Channels channels, Rule rule) {
  return ModifyLevels(instance, [&](Raster& raster) { Rewrite(raster, channels, rule); });
}

constexpr int kKernelSide = 3;

struct KernelRow {
  Kernel kernel;
  int weights[kKernelSide * kKernelSide];
  int divisor;
  int bias;
};

// Smooth's weights add up to its divisor and Sharpen's to 1, so flat areas keep their level. Those
// of Edges and Emboss add up to 0: flat areas turn black in one and mid-grey, through the bias, in
// the other.
constexpr KernelRow kKernels[] = {
    {Kernel::Smooth, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0},
    {Kernel::Sharpen, {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0},
    {Kernel::Edges, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0},
    {Kernel::Emboss, {-1, -1, 0, -1, 0, 1, 0, 1, 1}, 1, kMidLevel},
};

}  // namespace

int Sharpen(Instance& instance, int percent) {
  return Apply(instance, kAllChannels, [&](Plane plane, int x, int y) {
    const int level = plane.At(x, y);
    // Multiplying before dividing keeps small differences. At a percent equal to kPercent, level
    // 100 over a mean of 90 becomes 110.
    return level + (level - plane.Mean({x - 1, y - 1, kKernelSide, kKernelSide})) * percent / kPercent;
  });
}

int Blur(Instance& instance, int radius) {
  if (radius < 0) return kBadArgument;
  return ModifyLevels(instance, [&](Raster& raster) {
    // Limiting the reach to the image's size also keeps 2 * radius + 1 from overflowing.
    const int across = std::min(radius, raster.width), down = std::min(radius, raster.height);
    Rewrite(raster, kAllChannels, [&](Plane plane, int x, int y) {
      return plane.Mean({x - across, y, 2 * across + 1, 1});
    });
    // This pass copies the raster afresh, so it averages the row means down the column, giving a
    // box blur without visiting the full square for each pixel.
    Rewrite(raster, kAllChannels, [&](Plane plane, int x, int y) {
      return plane.Mean({x, y - down, 1, 2 * down + 1});
    });
  });
}

int Despeckle(Instance& instance, int size, int tolerance) {
  if (size < 1 || size > kMaxDespeckleSize) return kBadArgument;
  // An even size acts as the next odd one: 4 gives a reach of 2 and a 5 by 5 square. The count is
  // therefore odd, with a true middle.
  const int reach = size / 2;
  std::vector<int> square;
  return Apply(instance, kAllChannels, [&](Plane plane, int x, int y) {
    square.clear();
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) square.push_back(plane.At(x + dx, y + dy));
    }
    const auto median = square.begin() + std::ssize(square) / 2;
    std::ranges::nth_element(square, median);
    return std::abs(plane.At(x, y) - *median) > tolerance ? *median : plane.At(x, y);
  });
}

int Filter(Instance& instance, Kernel kernel) {
  const KernelRow* row = std::ranges::find(kKernels, kernel, &KernelRow::kernel);
  if (row == std::end(kKernels)) return kBadArgument;
  return Apply(instance, kAllChannels, [&](Plane plane, int x, int y) {
    int sum = 0;
    for (int i = 0; i < std::ssize(row->weights); ++i) {
      // Weights run row by row: entry 5 is the pixel to the right, at offset 1, 0.
      sum += row->weights[i] * plane.At(x + i % kKernelSide - 1, y + i / kKernelSide - 1);
    }
    return sum / row->divisor + row->bias;
  });
}

int Pixelize(Instance& instance, int size, Channels channels) {
  if (size < 1) return kBadArgument;
  std::vector<int> means;  // of the row of squares in hand
  return Apply(instance, channels, [&](Plane plane, int x, int y) {
    // Means are gathered along the first row of each row of squares and reused by the rows below.
    // With size 4 and width 10, x = 9 reads entry 2, whose square is cut to 2 pixels wide so that
    // repeated edge pixels don't weigh in.
    if (x % size == 0 && y % size == 0) {
      if (x == 0) means.clear();
      means.push_back(
          plane.Mean({x, y, std::min(size, plane.raster.width - x), std::min(size, plane.raster.height - y)}));
    }
    return means[x / size];
  });
}

int Posterize(Instance& instance, int levels, Channels channels) {
  // One level would divide by zero below. With two, the lower half of the range becomes 0 and the
  // upper half kMaxLevel.
  if (levels < 2 || levels > kLevels) return kBadArgument;
  return Apply(instance, channels,
               [&](Plane plane, int x, int y) { return plane.At(x, y) * levels / kLevels * kMaxLevel / (levels - 1); });
}

int Merge(Instance& instance, const Instance& second) {
  return ModifyLevels(instance, [&](Raster& raster) {
    // Sharing the first image's class lets the same sample index address both.
    const Raster other = Converted(second.Whole().Crop(second.area), raster.imageClass);
    Rewrite(raster, kAllChannels, [&](Plane plane, int x, int y) {
      // The images align at their top left corners; pixels that the second doesn't reach stay as
      // they are.
      if (x >= other.width || y >= other.height) return plane.At(x, y);
      return (plane.At(x, y) + Plane{other, plane.sample}.At(x, y)) / 2;
    });
  });
}

}  // namespace imaging
