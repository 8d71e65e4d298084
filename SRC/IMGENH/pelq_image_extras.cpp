// What PelqImage offers beyond the needs of a scan: copies, lengths in other units, and file formats.
#include <algorithm>
#include <climits>
#include <string_view>

#include "image_access.h"
#include "imaging/file_filters.h"

namespace {

// Copies images, converts pixel lengths to other units and finds the filter for a file format. The
// formats lie in one table, which SelectLibrary searches by type when the caller names one and by
// filter when the type is to be detected from the file.
struct FileFormat {
  int type;
  std::string_view filter;
  bool selectable = true;
};

constexpr FileFormat kFileFormats[] = {
    {IMG_FILE_BMP, imaging::kBmpFilter},        {IMG_FILE_EPS, imaging::kEpsFilter},
    {IMG_FILE_GIF, imaging::kGifFilter},        {IMG_FILE_JPEG, imaging::kJpegFilter},
    {IMG_FILE_PCD, imaging::kPcdFilter, false}, {IMG_FILE_PCX, imaging::kPcxFilter},
    {IMG_FILE_TIFF, imaging::kTiffFilter},
};

float InUnit(unsigned unit, unsigned pixels, unsigned dpi) {
  constexpr float kCentimetresPerInch = 2.54f;
  if (unit == IMG_UNIT_PIXELS) return pixels;
  // An unknown resolution gives a length of 0 instead of a division by zero. At 150 dpi, 300
  // pixels are 2 inches or 5.08 centimetres.
  const float inches = dpi != 0 ? static_cast<float>(pixels) / dpi : 0;
  if (unit == IMG_UNIT_INCHES) return inches;
  return unit == IMG_UNIT_CENTIMETRES ? inches * kCentimetresPerInch : 0;
}

}  // namespace

PelqImage::PelqImage(const PelqImage& other) {
  CopyDescription(other);
  if (const OwnedInstance source{imaging::OpenInstance(other.m_handle, nullptr)}) {
    m_handle = imaging::Orient(*source.Get(), imaging::Orientation::Keep, nullptr);
  }
  // Replaces the copied class, size and depth with those of the new image, but keeps a nonzero
  // resolution. If no copy could be made, the copied description stays.
  GetProperties();
}

// The instance and the cached bitmap stay with the other object: freeing them twice would damage the heap.
PelqImage& PelqImage::operator=(const PelqImage& other) {
  if (this == &other) return *this;
  SetHandle(other.m_handle);
  // Comes after SetHandle, whose GetProperties would otherwise replace the other object's stated
  // depth with the image's own.
  CopyDescription(other);
  return *this;
}

void PelqImage::CopyDescription(const PelqImage& other) {
  m_class = other.m_class;
  m_width = other.m_width;
  m_height = other.m_height;
  m_bits = other.m_bits;
  m_xResolution = other.m_xResolution;
  m_yResolution = other.m_yResolution;
  m_fileType = other.m_fileType;
}

float PelqImage::GetFloatWidth(unsigned unit, unsigned pixels) const {
  return InUnit(unit, pixels != 0 ? pixels : m_width, m_xResolution);
}

float PelqImage::GetFloatHeight(unsigned unit, unsigned pixels) const {
  return InUnit(unit, pixels != 0 ? pixels : m_height, m_yResolution);
}

unsigned PelqImage::GetPlanes() const { return m_class == IMG_CLASS_RGB ? imaging::kColorSamples : 1; }

long PelqImage::GetSize() const {
  const unsigned pixels = m_width * m_height;
  return m_class == IMG_CLASS_BILEVEL ? pixels / CHAR_BIT : pixels * GetPlanes();
}

const char* PelqImage::SelectLibrary(int type, const char* fileName) {
  if (type != IMG_FILE_DETECT) {
    const FileFormat* format = std::ranges::find(kFileFormats, type, &FileFormat::type);
    // A format named by type must be marked selectable, so IMG_FILE_PCD yields null here although
    // detection can still report it. The table's filters must be zero-terminated, since data() is
    // handed out as a C string.
    return format != std::end(kFileFormats) && format->selectable ? format->filter.data() : nullptr;
  }
  const char* filter = imaging::FindFileFilter(fileName);
  const FileFormat* format = std::ranges::find(kFileFormats, filter ? filter : "", &FileFormat::filter);
  // A file whose filter is not in the table is recorded as JPEG, while the returned pointer still
  // tells what was found, null included.
  m_fileType = format != std::end(kFileFormats) ? format->type : IMG_FILE_JPEG;
  return filter;
}
