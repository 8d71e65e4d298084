// What Salvent's classes share on their way into the imaging layer.
#pragma once

#include <new>

#include "imaging/operations.h"
#include "salvent/image_enhance_interface.h"
#include "win/handles.h"

using OwnedInstance = win::Owner<imaging::Instance*, imaging::CloseInstance>;

// A single row or column is not empty, since the far edges belong to the rectangle.
inline const RECT* UnlessEmpty(const RECT* rect) {
  if (!rect || rect->right < rect->left || rect->bottom < rect->top) return nullptr;
  return rect->left == 0 && rect->top == 0 && rect->right == 0 && rect->bottom == 0 ? nullptr : rect;
}

// Keeps an image's access instance open for a scope. A null image gives none.
class ImageAccess {
 public:
  ImageAccess(PelqImage* image, const RECT* rect)
      : m_image(image), m_instance(image ? image->CreateInstance(rect) : nullptr) {}
  ImageAccess(const ImageAccess&) = delete;
  ImageAccess& operator=(const ImageAccess&) = delete;
  ~ImageAccess() {
    if (m_instance) m_image->DestroyInstance();
  }

  explicit operator bool() const { return m_instance != nullptr; }
  imaging::Instance& operator*() const { return *m_instance; }

 private:
  PelqImage* m_image;
  imaging::Instance* m_instance;
};

// The status or the handle that the call returns for an instance on the rectangle.
template <typename Call>
int WithAccess(PelqImage* image, const RECT* rect, Call call) {
  const ImageAccess access(image, rect);
  return access ? call(*access) : imaging::kNoAccess;
}

// Hands out the image that the call makes, in an object of its own.
template <typename Call>
int MakeImage(PelqImage* image, const RECT* rect, PelqImage** out, Call call) {
  if (!out) return imaging::kBadArgument;
  *out = nullptr;
  const imaging::Handle result = WithAccess(image, rect, call);
  if (result < 0) return result;
  *out = new (std::nothrow) PelqImage(result);
  if (*out) return imaging::kOk;
  imaging::DestroyImage(result);
  return imaging::kNoMemory;
}

// Gives the object the image that the call makes, in place of its own.
template <typename Call>
int ReplaceImage(PelqImage* image, Call call) {
  const imaging::Handle result = WithAccess(image, nullptr, call);
  if (result < 0) return result;
  image->SetHandle(result);
  return imaging::kOk;
}

template <typename Value>
Value ReadProperty(imaging::Handle image, imaging::Property property, int index = 0) {
  Value value{};
  imaging::ImageProperty(image, property, index, 0, &value);
  return value;
}

inline imaging::Channels ChannelSwitches(int channels) {
  return {(channels & ENH_CHANNEL_RED) != 0, (channels & ENH_CHANNEL_GREEN) != 0, (channels & ENH_CHANNEL_BLUE) != 0};
}

imaging::Progress& ProgressRecord();
