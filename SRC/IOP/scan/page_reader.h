// Hands out the page of a final scan band by band, on the application's thread. The driver has turned the page;
// tone, mirror, inversion and scale are done here.
//
// The page loop starts later pages on its own thread. So the size of a page is taken once, when it has started,
// and a page that failed stays failed: the driver would answer with white lines.
#pragma once

#include "image/image_geometry.h"
#include "image/pixel_operations.h"
#include "image/tone_curves.h"
#include "scan/band_source.h"
#include "win/sync.h"

class PageReader {
 public:
  PageReader(const ScanContext& context, const ImageGeometry& geometry, bool deviceAppliesTone);

  int StartJobs() { return m_source.StartJobs(ScanKind::Final); }

  // The driver has started a page, or there is none to read for that reason.
  void BeginPage();
  void FailPage(int failure);

  struct Page {
    ImageGeometry geometry;
    uint32_t driverStride = 0;
    int failure = 0;
  };
  Page CurrentPage() const;

  // The lines of the next band, 0 after the last. Both give a negative result for a failed page.
  int LinesDue() const;
  int HandleBand(uint8_t* buffer, uint32_t bytes);

 private:
  int ReadScaled(const Page& page, const Pixels& target);
  int ImageProcessing(const Pixels& band, const Pixels& target) const;

  const ScanContext& m_context;
  const ImageGeometry m_frame;
  const bool m_driverChoosesTurn;
  const PixelOperations m_operations;
  ToneCurves m_curves;
  BandSource m_source;

  mutable win::Lock m_lock;
  Page m_page;

  // A scaled band need not fit the caller's buffer, so it waits here.
  PixelBuffer m_unscaled;
  PixelBuffer m_scaled;
  Pixels m_waiting;
  uint32_t m_linesScanned = 0;
};
