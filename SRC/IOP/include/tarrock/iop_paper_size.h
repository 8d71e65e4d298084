// The value of XCAP_IOPPAPERSIZE.
#pragma once

#include <cstdint>

#include "tarrock/export.h"

class TARROCK_API IopPaperSize {
 public:
  IopPaperSize();
  explicit IopPaperSize(unsigned long code);
  IopPaperSize(const IopPaperSize&);
  IopPaperSize& operator=(const IopPaperSize&);
  virtual ~IopPaperSize();

  // Becomes the standard size of that ICAP_SUPPORTEDSIZES code; -1 and no change when there is none.
  int SetPaperSize(unsigned long code);

  uint32_t id = 0;  // 0 for a size that is not a standard one
  double width = 0;
  double height = 0;
  char name[256] = {};
};
