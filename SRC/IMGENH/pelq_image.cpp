// The life of a PelqImage and the rows that go in and out. Bitmaps are in pelq_image_dib.cpp.
#include "salvent/pelq_image.h"

#include <utility>

#include "image_access.h"
#include "salvent/pelq_halo_interface.h"

using imaging::Property;

namespace {

// Manages the life of one imaging handle and copies pixel rows to and from it. The object holds
// m_handle, at most one open instance and a cached bitmap; DetachHandle closes the instance and
// frees the bitmap before it gives the handle up, and Create, Destroy and SetHandle go through it.
// After a failed Create, m_handle holds the error status, which Destroy skips because it is not
// above zero. The row methods share MoveRows, which opens the area for the length of the copy.
constexpr float kInchesPerMetre = 39.37f;
// Makes up for kInchesPerMetre being slightly below 39.37 in single precision: 300 dpi gives
// 11810.9997, which would be cut to 11810 and read back as 299 instead of 300.
constexpr float kResolutionBias = 0.1f;

// The constants are single precision, but a single-precision product would round across whole numbers.
int ToPixelsPerMetre(unsigned dpi) { return static_cast<int>(dpi * double{kInchesPerMetre} + kResolutionBias); }

unsigned ReadDotsPerInch(imaging::Handle image, int axis) {
  return static_cast<unsigned>(ReadProperty<uint32_t>(image, Property::Resolution, axis) / double{kInchesPerMetre});
}

struct RowRun {
  unsigned first;
  unsigned count;
  unsigned width;
};

RowRun RowsOf(const PelqImage& image, const RECT* rect) {
  if (!UnlessEmpty(rect)) return {0, image.m_height, image.m_width};
  // The right and bottom edges belong to the rectangle, so 0 to 9 makes 10. The first row is 0
  // because MoveRows opens the instance on `rect`, and rows count from its top.
  return {0, 1u + rect->bottom - rect->top, 1u + rect->right - rect->left};
}

template <typename Byte, typename Move>
unsigned MoveRows(PelqImage& image, const RECT* rect, RowRun rows, Byte* data, unsigned rowLength, Move move) {
  const ImageAccess access(&image, rect);
  if (!access) return IMG_E_NO_ACCESS;
  if (!data) return IMG_E_BAD_ROW;
  if (rowLength == 0) rowLength = image.GetLineSize(rows.width);
  for (unsigned i = 0; i < rows.count; ++i, data += rowLength) {
    if (move(*access, rows.first + i, std::span(data, rowLength)) != imaging::kOk) return IMG_E_BAD_ROW;
  }
  return IMG_OK;
}

}  // namespace

PelqImage::PelqImage(int handle) : m_handle(handle) { GetProperties(); }

PelqImage::~PelqImage() { Destroy(); }

unsigned PelqImage::Create() {
  Destroy();
  // Destroy leaves width, height and class as they were, so the description to build from is still
  // there.
  m_handle = imaging::CreateImage(m_width, m_height, static_cast<imaging::ImageClass>(m_class));
  if (!HasImage()) return PelqHaloInterface::TranslateError(m_handle);
  GetProperties();
  return IMG_OK;
}

unsigned PelqImage::Destroy() {
  const int handle = DetachHandle();
  return handle > 0 ? PelqHaloInterface::TranslateError(imaging::DestroyImage(handle)) : IMG_OK;
}

unsigned PelqImage::SetHandle(int handle) {
  // Setting the handle already held must not destroy its image, so it is dropped first and Destroy
  // finds nothing. The result tells how the release of the old image went, not whether the new
  // handle is good.
  if (handle == m_handle) DetachHandle();
  const unsigned result = Destroy();
  m_handle = handle;
  GetProperties();
  return result;
}

int PelqImage::DetachHandle() {
  DestroyInstance();
  FreeDIB();
  return std::exchange(m_handle, 0);
}

void PelqImage::GetProperties() {
  if (imaging::ImageProperty(m_handle, Property::Class, 0, 0, &m_class) != imaging::kOk) return;
  const auto size = ReadProperty<uint32_t>(m_handle, Property::Size);
  // The width is in the low 16 bits and the height in the high ones: 0x01E00280 is 640 by 480.
  m_width = LOWORD(size);
  m_height = HIWORD(size);
  m_bits = LOWORD(ReadProperty<uint32_t>(m_handle, Property::BitsPerPixel));
  // A resolution already known is kept, which lets Import's values survive its call to Create.
  if (m_xResolution == 0) m_xResolution = ReadDotsPerInch(m_handle, imaging::kAxisX);
  if (m_yResolution == 0) m_yResolution = ReadDotsPerInch(m_handle, imaging::kAxisY);
}

void PelqImage::SetResolution(unsigned x, unsigned y) {
  m_xResolution = x;
  m_yResolution = y;
  if (!HasImage()) return;
  imaging::ImageProperty(m_handle, Property::SetResolution, imaging::kAxisX, ToPixelsPerMetre(x), nullptr);
  imaging::ImageProperty(m_handle, Property::SetResolution, imaging::kAxisY, ToPixelsPerMetre(y), nullptr);
}

imaging::Instance* PelqImage::CreateInstance(const RECT* rect) {
  DestroyInstance();
  m_instance = imaging::OpenInstance(m_handle, UnlessEmpty(rect));
  return m_instance;
}

void PelqImage::DestroyInstance() { imaging::CloseInstance(std::exchange(m_instance, nullptr)); }

unsigned PelqImage::GetLineSize(unsigned width) const {
  return imaging::RowBytes(static_cast<imaging::ImageClass>(m_class), width != 0 ? width : m_width);
}

unsigned PelqImage::PutData(const RECT* rect, const unsigned char* data, unsigned rowLength) {
  return MoveRows(*this, rect, RowsOf(*this, rect), data, rowLength, imaging::WriteRow);
}

unsigned PelqImage::GetData(const RECT* rect, unsigned char* data, unsigned rowLength) {
  return MoveRows(*this, rect, RowsOf(*this, rect), data, rowLength, imaging::ReadRow);
}

unsigned PelqImage::PutLineData(unsigned row, unsigned count, const unsigned char* data, unsigned rowLength) {
  // Testing `row` first keeps the subtraction from wrapping below zero. With 100 rows, row 90
  // accepts a count of 10 and refuses 11.
  if (row > m_height || count > m_height - row) return IMG_E_NO_ACCESS;
  return MoveRows(*this, nullptr, {row, count, m_width}, data, rowLength, imaging::WriteRow);
}

unsigned PelqImage::GetLineData(unsigned row, unsigned count, unsigned char* data, unsigned rowLength) {
  return MoveRows(*this, nullptr, {row, count, m_width}, data, rowLength, imaging::ReadRow);
}
