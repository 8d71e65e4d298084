// The table of living images, their properties, and row access. The table is locked because the preview thread and
// the application's thread both make images; each image itself is used by one thread at a time.
#include <climits>
#include <map>

#include "instance.h"
#include "win/sync.h"

namespace imaging {
namespace {

// Keeps images under integer handles and serves the calls that create, describe, open and destroy
// them. A handle is looked up under the table's lock, which is released before the image itself is
// touched. Lookups and instances share ownership, so an image taken out of the table lives on
// until its last user lets go. Row calls need an instance from OpenInstance and turn its row
// numbers into rows of the whole raster. Failures thrown further down become statuses in Guarded.
class ImageTable {
 public:
  Handle Add(std::shared_ptr<Image> image) {
    const win::Guard guard(m_lock);
    // The counter moves on past removed handles and after INT_MAX starts again at 1, so handles
    // stay positive. The loop steps over those still in the table, since emplace would not replace
    // an existing entry.
    do {
      m_lastHandle = m_lastHandle == INT_MAX ? 1 : m_lastHandle + 1;
    } while (m_images.contains(m_lastHandle));
    m_images.emplace(m_lastHandle, std::move(image));
    return m_lastHandle;
  }

  bool Remove(Handle handle) {
    const win::Guard guard(m_lock);
    return m_images.erase(handle) != 0;
  }

  // Returns a share of the image, not a bare pointer, because another thread may remove the entry
  // as soon as the lock is released.
  std::shared_ptr<Image> Find(Handle handle) {
    const win::Guard guard(m_lock);
    const auto found = m_images.find(handle);
    return found == m_images.end() ? nullptr : found->second;
  }

 private:
  win::Lock m_lock;
  std::map<Handle, std::shared_ptr<Image>> m_images;
  Handle m_lastHandle = 0;
};

ImageTable g_images;

// The caller's address must point to exactly the type of Value, which is why some calls name
// uint32_t instead of letting it be deduced. Throws on null, so it must run inside Guarded.
template <typename Value>
int Answer(void* address, const Value& value) {
  Require(address != nullptr, kBadArgument);
  *static_cast<Value*>(address) = value;
  return kOk;
}

// Returns a reference so that reading and setting share one check of the axis.
uint32_t& Resolution(Raster& raster, int axis) {
  Require(axis == kAxisX || axis == kAxisY, kBadArgument);
  return axis == kAxisX ? raster.xPixelsPerMetre : raster.yPixelsPerMetre;
}

bool IsChannel(int channel) { return channel >= 0 && channel < kToneChannels; }

int AccessProperty(Image& image, Property property, int index, int value, void* address) {
  Raster& raster = image.raster;
  switch (property) {
    case Property::Class:
      return Answer(address, static_cast<int>(raster.imageClass));
    case Property::BitsPerPixel:
      return Answer<uint32_t>(address, raster.BitsPerPixel());
    case Property::Resolution:
      return Answer(address, Resolution(raster, index));
    case Property::Size:
      // Width and height each fit in 16 bits because no side exceeds kMaxSide: 640 by 480 gives
      // 480 * 65536 + 640 = 31457920.
      return Answer<uint32_t>(address, MAKELONG(raster.width, raster.height));
    case Property::BitOffset:
      return Answer<uint32_t>(address, 0);
    case Property::Palette:
      return Answer(address, raster.palette);
    case Property::SetResolution:
      Resolution(raster, index) = value;
      return kOk;
    case Property::CommitTone:
      image.CommitTone();
      return kOk;
    case Property::ToneRecord:
      Require(IsChannel(index), kBadChannel);
      // Hands out the address of the record itself, not a copy, so that the caller can fill it in
      // before CommitTone. The pointer must not be used after the image is gone.
      return Answer(address, &image.ToneRecords()[index]);
    default:
      return kBadProperty;
  }
}

// A negative row passed by a caller arrives as a huge unsigned number and is refused by the same
// comparison.
bool HasRow(const Instance& instance, unsigned row) { return row < static_cast<unsigned>(instance.area.height); }

size_t AreaRowBytes(const Instance& instance) { return RowBytes(instance.Whole().imageClass, instance.area.width); }

// The row must have passed HasRow; nothing is checked here.
uint8_t* WholeRow(const Instance& instance, unsigned row) {
  return instance.Whole().Row(instance.area.top + static_cast<int>(row));
}

}  // namespace

Handle Register(Raster raster) { return g_images.Add(std::make_shared<Image>(std::move(raster))); }

Handle CreateImage(unsigned width, unsigned height, ImageClass imageClass) {
  // A side too large for int turns negative in the cast, and the Raster constructor then refuses
  // it with kBadSize.
  return Guarded([&] { return Register(Raster(imageClass, static_cast<int>(width), static_cast<int>(height))); });
}

int DestroyImage(Handle image) { return g_images.Remove(image) ? kOk : kBadHandle; }

int ImageProperty(Handle image, Property property, int index, int value, void* address) {
  const std::shared_ptr<Image> found = g_images.Find(image);
  if (!found) return kBadHandle;
  return Guarded([&] { return AccessProperty(*found, property, index, value, address); });
}

Instance* OpenInstance(Handle image, const RECT* rect) {
  const std::shared_ptr<Image> found = g_images.Find(image);
  if (!found) return nullptr;
  // Right and bottom are inclusive, hence the minus one here and the plus one below: columns 2 to
  // 5 make a width of 4. A rectangle with left equal to right is one column wide.
  const RECT whole{0, 0, found->raster.width - 1, found->raster.height - 1};
  const auto [left, top, right, bottom] = rect ? *rect : whole;
  if (left < 0 || left > right || right > whole.right) return nullptr;
  if (top < 0 || top > bottom || bottom > whole.bottom) return nullptr;
  // The instance holds its own share of the image, so it stays usable after DestroyImage until
  // CloseInstance. When memory runs out the result is null, as for a bad rectangle.
  return new (std::nothrow) Instance{found, {left, top, right - left + 1, bottom - top + 1}};
}

void CloseInstance(Instance* instance) { delete instance; }

// The palette belongs to the image and changes for every instance of it, while the channel is kept
// in this instance alone.
int InstanceProperty(Instance& instance, Property property, int value, const void* address) {
  switch (property) {
    case Property::SetPalette:
      if (!address) return kBadArgument;
      instance.Whole().palette = *static_cast<const Palette*>(address);
      return kOk;
    case Property::Channel:
      if (!IsChannel(value)) return kBadChannel;
      instance.channel = value;
      return kOk;
    default:
      return kBadProperty;
  }
}

int ReadRow(const Instance& instance, unsigned row, std::span<uint8_t> buffer) {
  if (!HasRow(instance, row) || buffer.size() < AreaRowBytes(instance)) return kBadRow;
  const int bits = instance.Whole().BitsPerPixel();
  buffer[AreaRowBytes(instance) - 1] = 0;  // defines the bits behind the last pixel of a bilevel row
  // The row is shifted to start at the buffer's first bit: with left at 3 in a bilevel image, bit
  // 3 of the stored row becomes bit 0.
  CopyBits(buffer.data(), 0, WholeRow(instance, row), instance.area.left * bits, instance.area.width * bits);
  return kOk;
}

int WriteRow(Instance& instance, unsigned row, std::span<const uint8_t> buffer) {
  if (!HasRow(instance, row) || buffer.size() < AreaRowBytes(instance)) return kBadRow;
  const int bits = instance.Whole().BitsPerPixel();
  // Pixels beside the rectangle that share a byte with its edge keep their values, because
  // CopyBits changes only the bits it is given.
  CopyBits(WholeRow(instance, row), instance.area.left * bits, buffer.data(), 0, instance.area.width * bits);
  return kOk;
}

uint8_t* RowAddress(Instance& instance, unsigned row) {
  if (!HasRow(instance, row)) return nullptr;
  return WholeRow(instance, row) + instance.area.left * instance.Whole().BitsPerPixel() / kBitsPerByte;
}

// The last row fits in 16 bits, as a height is at most 65535.
ProgressScope::ProgressScope(Progress* record, const Instance& instance)
    : m_record(record), m_lastRow(static_cast<uint16_t>(instance.area.height - 1)) {
  Send(Notice::Begin, 0, 0);
  Send(Notice::Range, 0, m_lastRow);
}

// Runs on every way out of the scope, so the end position is reported even when the operation
// failed.
ProgressScope::~ProgressScope() { Send(Notice::Position, m_lastRow, 0); }

void ProgressScope::Send(Notice notice, uint16_t first, uint16_t second) const {
  if (m_record && m_record->callback) m_record->callback(*m_record, notice, first, second);
}

}  // namespace imaging
