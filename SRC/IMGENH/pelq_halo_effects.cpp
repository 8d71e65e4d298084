// The effects that Salvent exports but no scan uses.
#include <algorithm>
#include <cstdlib>

#include "image_access.h"
#include "imaging/effects.h"
#include "salvent/pelq_halo_interface.h"

using imaging::kMaxLevel;
using imaging::Property;
using imaging::ToneRecord;

namespace {

// Applies image effects by handing a callback to one of three helpers: MakeImage for a result in a
// new image, ReplaceImage for a change of the whole image, and WithAccess for work on an opened
// area. Finish then stores and translates the status. Tone changes take two steps: PrepareTone
// fills and commits a record for each plane, and imaging::ApplyTone puts the committed tone on the
// pixels. GetBCGMLut does only the first step and ApplyBCGMLut only the second, so the latter
// relies on tone data prepared earlier.
int FirstChannel(const PelqImage& image) {
  return imaging::FirstToneChannel(static_cast<imaging::ImageClass>(image.GetClass()));
}

// Lets `change` fill the tone record of each of the image's planes, then commits them all.
template <typename Change>
int PrepareTone(const PelqImage& image, Change change) {
  for (unsigned plane = 0; plane < image.GetPlanes(); ++plane) {
    ToneRecord* record = nullptr;
    // The tone channels of the planes follow one another, so plane 2 of an RGB image is
    // FirstChannel + 2. `record` receives a pointer to the image's own record, which `change` then
    // edits in place.
    int status = imaging::ImageProperty(image.m_handle, Property::ToneRecord, FirstChannel(image) + plane, 0, &record);
    if (status == imaging::kOk) status = change(*record, plane);
    // A failure on a later plane leaves the earlier planes' records changed but not committed.
    if (status != imaging::kOk) return status;
  }
  return imaging::ImageProperty(image.m_handle, Property::CommitTone, 0, 0, nullptr);
}

template <typename Change>
int ChangeTone(PelqImage* image, const RECT* rect, Change change) {
  return WithAccess(image, rect, [&](auto& area) {
    const int status = PrepareTone(*image, change);
    return status == imaging::kOk ? imaging::ApplyTone(area, &ProgressRecord()) : status;
  });
}

struct Balance {
  // A plane's shift tapers to nothing at both ends, so that black and white stay as they are.
  int operator()(ToneRecord& record, unsigned plane) const {
    record.brightness = static_cast<int16_t>(brightness);
    record.contrast = static_cast<int16_t>(contrast);
    record.gamma = static_cast<int16_t>(gamma);
    // Clamping comes before std::abs, which is undefined for INT_MIN, and it keeps each offset
    // within int16_t.
    const int shift = std::clamp(shifts[plane], -kMaxLevel, kMaxLevel);
    const int size = std::abs(shift);
    for (int level = 0; level <= kMaxLevel; ++level) {
      // With kMaxLevel at 255 and a shift of 40, level 10 gets 10, levels 40 to 215 get the full
      // 40, level 216 gets 39 and level 255 gets 0. A shift of -40 gives the same offsets negated,
      // so level 10 ends at 0 and none falls below black.
      const int offset = level < size ? level : std::min(size, kMaxLevel - level);
      record.offsets[level] = static_cast<int16_t>(shift < 0 ? -offset : offset);
    }
    return imaging::kOk;
  }

  int brightness;
  int contrast;
  int gamma;
  std::array<int, imaging::kColorSamples> shifts;
};

}  // namespace

unsigned PelqHaloInterface::Rotate(PelqImage* image, const RECT* rect, PelqImage** out, unsigned short angle,
                                   POINT* origin) {
  return Finish(MakeImage(image, rect, out,
                          [&](auto& source) { return imaging::Rotate(source, angle, origin, &ProgressRecord()); }));
}

unsigned PelqHaloInterface::Distort(PelqImage* image, const RECT* rect, const POINT* corners, PelqImage** out) {
  return Finish(MakeImage(image, rect, out, [&](auto& source) -> imaging::Handle {
    if (!corners) return imaging::kBadArgument;
    // `corners` must point to at least Corners::extent points, since a bare pointer carries no
    // count.
    return imaging::Distort(source, imaging::Corners(corners, imaging::Corners::extent), &ProgressRecord());
  }));
}

unsigned PelqHaloInterface::Convert(PelqImage* image, int imageClass) {
  return Finish(ReplaceImage(image, [&](auto& source) {
    return imaging::ConvertClass(source, static_cast<imaging::ImageClass>(imageClass));
  }));
}

unsigned PelqHaloInterface::Dither(PelqImage* image, unsigned short method) {
  return Finish(ReplaceImage(
      image, [&](auto& source) { return imaging::Dither(source, static_cast<imaging::Dithering>(method)); }));
}

unsigned PelqHaloInterface::Sharpen(PelqImage* image, const RECT* rect, unsigned short amount) {
  return Finish(WithAccess(image, rect, [&](auto& area) { return imaging::Sharpen(area, amount); }));
}

unsigned PelqHaloInterface::Blur(PelqImage* image, const RECT* rect, unsigned short amount) {
  return Finish(WithAccess(image, rect, [&](auto& area) { return imaging::Blur(area, amount); }));
}

unsigned PelqHaloInterface::Despeckle(PelqImage* image, const RECT* rect, unsigned short size,
                                      unsigned short tolerance) {
  return Finish(WithAccess(image, rect, [&](auto& area) { return imaging::Despeckle(area, size, tolerance); }));
}

unsigned PelqHaloInterface::Filter(PelqImage* image, const RECT* rect, int filter) {
  return Finish(
      WithAccess(image, rect, [&](auto& area) { return imaging::Filter(area, static_cast<imaging::Kernel>(filter)); }));
}

unsigned PelqHaloInterface::Pixelize(PelqImage* image, const RECT* rect, unsigned short size, int channels) {
  return Finish(
      WithAccess(image, rect, [&](auto& area) { return imaging::Pixelize(area, size, ChannelSwitches(channels)); }));
}

unsigned PelqHaloInterface::Posterize(PelqImage* image, const RECT* rect, unsigned short levels, int channels) {
  return Finish(
      WithAccess(image, rect, [&](auto& area) { return imaging::Posterize(area, levels, ChannelSwitches(channels)); }));
}

// The second instance is opened past its object, which may be the first image's and holds only one.
unsigned PelqHaloInterface::Merge(PelqImage* image, const RECT* rect, PelqImage* second, const RECT* secondRect) {
  return Finish(WithAccess(image, rect, [&](auto& area) -> int {
    const OwnedInstance other(second ? imaging::OpenInstance(second->GetHandle(), UnlessEmpty(secondRect)) : nullptr);
    return other ? imaging::Merge(area, *other.Get()) : imaging::kNoAccess;
  }));
}

unsigned PelqHaloInterface::Equalize(PelqImage* image, const RECT* rect, int amount, int channels) {
  return Finish(ChangeTone(image, rect, [&](ToneRecord&, unsigned plane) -> int {
    // The switches count only for RGB; an image of another class is equalized whatever `channels`
    // holds. A plane that is switched off still returns kOk, or PrepareTone would stop there and
    // not commit.
    if (image->GetClass() == IMG_CLASS_RGB && !ChannelSwitches(channels)[plane]) return imaging::kOk;
    imaging::Instance& area = *image->GetInstance();
    // imaging::Equalize takes no channel, so the instance must be set to the plane's channel
    // first.
    const int status = imaging::InstanceProperty(area, Property::Channel, FirstChannel(*image) + plane, nullptr);
    return status == imaging::kOk ? imaging::Equalize(area, amount) : status;
  }));
}

unsigned PelqHaloInterface::AdjustShading(PelqImage* image, const RECT* rect, int shadow, int midtone, int highlight) {
  // Held in 64 bits so that adding an extreme int to a record's output cannot overflow before the
  // clamp. There must be at least as many entries here as in ToneRecord::shading, whose size
  // bounds the loop.
  const int64_t changes[] = {shadow, midtone, highlight};
  return Finish(ChangeTone(image, rect, [&](ToneRecord& record, unsigned) {
    for (size_t i = 0; i < record.shading.size(); ++i) {
      // The change is relative to the output the record already holds, whereas Balance overwrites
      // its fields. An output of 10 lowered by 30 stops at 0.
      record.shading[i].output = std::clamp<int64_t>(record.shading[i].output + changes[i], 0, kMaxLevel);
    }
    return imaging::kOk;
  }));
}

unsigned PelqHaloInterface::AdjustBCGM(PelqImage* image, const RECT* rect, int brightness, int contrast, int gamma,
                                       int red, int green, int blue) {
  return Finish(ChangeTone(image, rect, Balance{brightness, contrast, gamma, {red, green, blue}}));
}

unsigned PelqHaloInterface::GetBCGMLut(PelqImage* image, const RECT* rect, int brightness, int contrast, int gamma,
                                       int red, int green, int blue, unsigned char* table) {
  if (!table) return Finish(imaging::kBadArgument);
  return Finish(WithAccess(image, rect, [&](auto&) {
    // No ApplyTone follows, so the pixels stay as they are while the image's tone records do
    // change.
    const int status = PrepareTone(*image, Balance{brightness, contrast, gamma, {red, green, blue}});
    if (status == imaging::kOk) {
      // Read after PrepareTone's commit. Only the first tone channel is fetched, which on an RGB
      // image carries the red shift and not the green or blue.
      const auto* record = ReadProperty<ToneRecord*>(image->GetHandle(), Property::ToneRecord, FirstChannel(*image));
      std::ranges::copy(record->table, table);
    }
    return status;
  }));
}

int PelqHaloInterface::ApplyBCGMLut(PelqImage* image, const RECT* rect) {
  Finish(WithAccess(image, rect, [](auto& area) { return imaging::ApplyTone(area, &ProgressRecord()); }));
  // This is the raw imaging status, not the translated IMG_ code that Finish returns; GetLastErr
  // gives the translation.
  return m_lastStatus;
}
