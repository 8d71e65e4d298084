// C_ImageEnhanceInterface is the one door to image enhancement: tone curves and their application, the operations
// on PelqImage objects, text binarization, and the colour-matching entry points, which are inactive.
// The curves and look-up tables keep no state; everything else needs InitImageEnhanceInterface first.
#pragma once

#include <windows.h>

#include <memory>

#include "salvent/export.h"
#include "salvent/pelq_image.h"
#include "salvent/results.h"

class HuemarkSession;
class PelqHaloInterface;
class SanquelLibrary;

enum Enh_Orient_Type : int {
  ENH_ORIENT_NONE = 0,
  ENH_ORIENT_FLIPH = 1,
  ENH_ORIENT_FLIPV = 2,
  ENH_ORIENT_RESERVED3 = 3,
  ENH_ORIENT_ROT90 = 4,   // to the left
  ENH_ORIENT_ROT270 = 5,  // to the right
  ENH_ORIENT_ROT180 = 6,
};

enum Enh_Device_Type : int {
  ENH_DEVICE_SCANNER = 1,
  ENH_DEVICE_MONITOR = 2,
};

// A grey or bilevel image counts as selected when any of the three colours is.
constexpr int ENH_CHANNEL_RED = 2;
constexpr int ENH_CHANNEL_GREEN = 4;
constexpr int ENH_CHANNEL_BLUE = 8;
constexpr int ENH_CHANNEL_ALL = 15;

constexpr int ENH_CURVE_SIZE = 256;

class SALVENT_API C_ImageEnhanceInterface {
 public:
  C_ImageEnhanceInterface();
  // A copy shares the objects that its source owns; the last holder frees them.
  C_ImageEnhanceInterface(const C_ImageEnhanceInterface& other);
  C_ImageEnhanceInterface& operator=(const C_ImageEnhanceInterface& other);
  virtual ~C_ImageEnhanceInterface();
  virtual int InitImageEnhanceInterface();

  // Each fills ENH_CURVE_SIZE bytes. Brightness and contrast run from -100 to 100; gamma is above 0.
  void CurveFromGamma(unsigned char* out, double gamma) const;
  void CurveFromContrast(unsigned char* out, double contrast) const;
  void CurveFromBrightness(unsigned char* out, double brightness) const;
  void CurveFromBC(unsigned char* out, int brightness, int contrast) const;
  void CurveFromBCG(unsigned char* out, int brightness, int contrast, double gamma) const;

  void ApplyGrayLUT(unsigned long rows, unsigned long bytesPerRow, char* data, const unsigned char* lut) const;
  void ApplyRGBLUT(unsigned long rows, unsigned long bytesPerRow, char* data, const unsigned char* lut0,
                   const unsigned char* lut1, const unsigned char* lut2) const;

  // Orient and Scale hand out a new image (null on failure), which the caller deletes.
  int Orient(PelqImage* image, Enh_Orient_Type action, PelqImage** out);
  int Invert(PelqImage* image, const RECT* rect, int channels);
  int Scale(PelqImage* image, PelqImage** out, unsigned long width, unsigned long height, int mode);
  void GetPalette(PelqImage* image, PALETTEENTRY* entries);

  // Grey rows in, 1-bit rows out (a set bit is white), both padded to 4 bytes.
  int StartSanquel(const char* deviceIdentity);
  int ProcessSanquel(const unsigned char* source, unsigned char* destination, long width, long rows);
  void EndSanquel();

  int OpenHuemark(const char* deviceName);
  int InitProfiles(Enh_Device_Type from, Enh_Device_Type to, int flag);
  int ColorMatching(unsigned char* pixels, unsigned long width, unsigned long lines, unsigned long stride);
  int DisposeProfiles();
  int CloseHuemark();
  void SetMonitorProfile(unsigned int number, const char* name);

 private:
  std::shared_ptr<PelqHaloInterface> m_operations;
  std::shared_ptr<SanquelLibrary> m_binarizer;
  std::shared_ptr<HuemarkSession> m_colorSession;
};
