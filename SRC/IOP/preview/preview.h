// The preview: its scan on a thread of its own, the edits afterwards, and the way back from a frame marked on it
// to the scanner's bed.
//
// While it scans, the picture belongs to the preview thread; at all other times to the application's. The window
// only keeps a pointer to the bitmap, so it is given another, or none, before a bitmap is freed.
#pragma once

#include "image/transform.h"
#include "preview/histogram.h"
#include "preview/preview_bitmap.h"
#include "scan/band_source.h"
#include "win/sync.h"

class Previewer {
 public:
  explicit Previewer(ScanContext& context) : m_context(context), m_source(context) {}

  int Start();
  // Waits for the thread, with the window kept alive; the cancel is the caller's to ask for.
  void Join();
  // Cancels a scan that is under way, and waits.
  void Stop();

  int Refresh();
  // Forgets the picture, and with it its place on the bed and its orientation.
  void Reset();
  bool GetHistogram(Histogram& histogram) const;

  // The area of the bed that ICAP_FRAMES means, and how a scan now delivers it, turned and mirrored.
  IopFrame GetFrameOnDevice() const;
  PageLie DeliveredLie() const;

 private:
  struct Picture {
    IopImage image;
    PreviewBitmap bitmap;
    IopFrame area{};  // on the bed, as it was asked for
    bool nothingScanned = true;

    // The values of the capabilities that the pixels show.
    uint32_t orientation = 0;
    bool mirror = false;
    bool flip = false;
    bool invert = false;

    IopFrame Paper() const;
    bool IsWholePaper(const IopFrame& frame) const;
  };

  // preview_scan.cpp
  int Prepare();
  int InitializePreviewMemory(PageLie lie);
  void RunPreview();
  int ScanPreview();
  int ScanPreviewBands();
  // Whether or not the preview ran, the window hears of its end last.
  void EndScan();

  // preview.cpp
  int ApplyEdits();
  int RotateImage(uint32_t orientation);
  int Reorient(Enh_Orient_Type action);
  int ShowPicture();
  int SetNewPaperSize() const;
  ToneCurves CurvesOnScreen(bool withTone) const;

  ScanContext& m_context;
  std::optional<Picture> m_picture;
  IopTransform m_transform;
  BandSource m_source;
  std::atomic<bool> m_scanning = false;
  win::Thread m_thread;
};
