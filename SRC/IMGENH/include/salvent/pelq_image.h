// PelqImage owns one image of the imaging layer. Fill in class, width, height and bits, call Create, put rows in,
// hand the object to C_ImageEnhanceInterface and take the rows out again.
//
// Rows run from the top, unpadded unless a row length is given. Colour is red, green, blue; a set bit is white.
// Rectangles include their right column and bottom row; a null, all-zero or inside-out one means the whole image.
#pragma once

#include <windows.h>

#include <array>

#include "salvent/export.h"
#include "salvent/results.h"

namespace imaging {
struct Instance;
}

constexpr int IMG_CLASS_BILEVEL = 0;
constexpr int IMG_CLASS_GRAY = 1;
constexpr int IMG_CLASS_PALETTE = 2;
constexpr int IMG_CLASS_RGB = 3;

constexpr unsigned IMG_UNIT_PIXELS = 0;
constexpr unsigned IMG_UNIT_INCHES = 1;
constexpr unsigned IMG_UNIT_CENTIMETRES = 2;

constexpr int IMG_FILE_DETECT = 0;
constexpr int IMG_FILE_BMP = 1;
constexpr int IMG_FILE_EPS = 2;
constexpr int IMG_FILE_GIF = 4;
constexpr int IMG_FILE_JPEG = 5;
constexpr int IMG_FILE_PCD = 6;
constexpr int IMG_FILE_PCX = 7;
constexpr int IMG_FILE_TIFF = 8;

class SALVENT_API PelqImage {
 public:
  PelqImage() = default;
  // Imports a packed bottom-up bitmap of 1, 8 or 24 bits. Anything else leaves the object without an image.
  explicit PelqImage(const BITMAPINFO* dib);
  // The same for a bitmap in global memory, which the object then owns.
  explicit PelqImage(HGLOBAL dibHandle);
  // Adopts an image of the imaging layer.
  explicit PelqImage(int handle);
  PelqImage(const PelqImage& other);
  // Unlike a copy, an assignment shares the other's image, which lasts until either object is destroyed.
  PelqImage& operator=(const PelqImage& other);
  ~PelqImage();

  unsigned Create();
  unsigned Destroy();
  unsigned SetHandle(int handle);
  int DetachHandle();
  bool HasImage() const { return m_handle > 0; }
  void GetProperties();
  void SetResolution(unsigned x, unsigned y);

  imaging::Instance* CreateInstance(const RECT* rect);
  void DestroyInstance();

  // A row length of 0 means unpadded rows; one that is too short for a row gives IMG_E_BAD_ROW.
  unsigned PutData(const RECT* rect, const unsigned char* data, unsigned rowLength);
  unsigned GetData(const RECT* rect, unsigned char* data, unsigned rowLength);
  unsigned PutLineData(unsigned row, unsigned count, const unsigned char* data, unsigned rowLength);
  unsigned GetLineData(unsigned row, unsigned count, unsigned char* data, unsigned rowLength);

  // The object keeps and frees the bitmap, unless flags is GMEM_DDESHARE: then the caller owns it.
  HGLOBAL GetDIB(unsigned flags);
  void FreeDIB();
  static void SwapRGB(unsigned char* dst, const unsigned char* src, int pixels);
  const char* SelectLibrary(int type, const char* fileName);

  // A width or a pixel count of 0 stands for the image's own.
  unsigned GetLineSize(unsigned width) const;
  float GetFloatWidth(unsigned unit, unsigned pixels) const;
  float GetFloatHeight(unsigned unit, unsigned pixels) const;
  unsigned GetPlanes() const;
  long GetSize() const;

  int GetClass() const { return m_class; }
  unsigned GetWidth() const { return m_width; }
  unsigned GetHeight() const { return m_height; }
  unsigned GetBits() const { return m_bits; }
  unsigned GetXResolution() const { return m_xResolution; }
  unsigned GetYResolution() const { return m_yResolution; }
  int GetHandle() const { return m_handle; }
  imaging::Instance* GetInstance() const { return m_instance; }
  void SetClass(int imageClass) { m_class = imageClass; }
  void SetWidth(unsigned width) { m_width = width; }
  void SetHeight(unsigned height) { m_height = height; }
  void SetBits(unsigned bits) { m_bits = bits; }

  int m_class = IMG_CLASS_RGB;
  unsigned m_width = 0;
  unsigned m_height = 0;
  unsigned m_bits = 0;
  unsigned m_xResolution = 0;  // dots per inch
  unsigned m_yResolution = 0;
  int m_handle = 0;  // an image while positive; the imaging layer's status after a failed Create
  imaging::Instance* m_instance = nullptr;
  HGLOBAL m_dib = nullptr;
  int m_fileType = IMG_FILE_JPEG;

 private:
  using ColorTable = std::array<std::array<unsigned char, 3>, 256>;

  void CopyDescription(const PelqImage& other);
  void Import(const BITMAPINFO& dib);
  ColorTable DibColors() const;
  bool WriteDib(unsigned char* dib);
  void WriteDibRow(unsigned char* dst, const unsigned char* src, const ColorTable& colors) const;
  static ColorTable CalculatePColorPalette();
  static ColorTable CalculateMColorPalette();
  void NormalizedBWToPacked(unsigned char* dst, const unsigned char* src) const;
};
