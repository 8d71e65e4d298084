// PelqHaloInterface runs the imaging layer's operations on PelqImage objects. Each opens an access instance on the
// rectangle (null or empty: the whole image), makes its call, and returns the status as an IMG_ result.
// The meaning of amounts, filters and methods is given in imaging/operations.h and imaging/effects.h.
#pragma once

#include <windows.h>

#include "salvent/export.h"
#include "salvent/pelq_image.h"

class SALVENT_API PelqHaloInterface {
 public:
  PelqHaloInterface();

  static unsigned TranslateError(int status);
  unsigned GetLastErr() const;
  int SetInplaceEffects(int inPlace);

  // These hand out a new image (null on failure), which the caller deletes.
  unsigned Orient(PelqImage* image, const RECT* rect, int action, PelqImage** out);
  unsigned Scale(PelqImage* image, const RECT* rect, PelqImage** out, unsigned short width, unsigned short height,
                 int mode);
  unsigned Rotate(PelqImage* image, const RECT* rect, PelqImage** out, unsigned short angle, POINT* origin);
  unsigned Distort(PelqImage* image, const RECT* rect, const POINT* corners, PelqImage** out);

  // These replace the object's image by one of another class.
  unsigned GetPalette(PelqImage* image, PALETTEENTRY* entries);
  unsigned Convert(PelqImage* image, int imageClass);
  unsigned Dither(PelqImage* image, unsigned short method);

  // These work in place.
  unsigned InvertColors(PelqImage* image, const RECT* rect, int channels);
  unsigned Sharpen(PelqImage* image, const RECT* rect, unsigned short amount);
  unsigned Blur(PelqImage* image, const RECT* rect, unsigned short amount);
  unsigned Despeckle(PelqImage* image, const RECT* rect, unsigned short size, unsigned short tolerance);
  unsigned Filter(PelqImage* image, const RECT* rect, int filter);
  unsigned Pixelize(PelqImage* image, const RECT* rect, unsigned short size, int channels);
  unsigned Posterize(PelqImage* image, const RECT* rect, unsigned short levels, int channels);
  unsigned Equalize(PelqImage* image, const RECT* rect, int amount, int channels);
  unsigned Merge(PelqImage* image, const RECT* rect, PelqImage* second, const RECT* secondRect);
  unsigned AdjustShading(PelqImage* image, const RECT* rect, int shadow, int midtone, int highlight);

  // A grey image takes the red value. GetBCGMLut only prepares, and gives the grey or the red table;
  // ApplyBCGMLut applies what was prepared and returns the imaging layer's status untranslated.
  unsigned AdjustBCGM(PelqImage* image, const RECT* rect, int brightness, int contrast, int gamma, int red, int green,
                      int blue);
  unsigned GetBCGMLut(PelqImage* image, const RECT* rect, int brightness, int contrast, int gamma, int red, int green,
                      int blue, unsigned char* table);
  int ApplyBCGMLut(PelqImage* image, const RECT* rect);

 private:
  unsigned Finish(int status);

  int m_inPlace = 1;
  int m_lastStatus = 0;
};
