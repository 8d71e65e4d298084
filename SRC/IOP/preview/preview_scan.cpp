// Scanning the preview. A new one covers the frame marked on the old one, and keeps its orientation.
#include <algorithm>

#include "host/message_pump.h"
#include "preview/preview.h"

int Previewer::Start() {
  m_thread.Join();
  m_context.cancelPage = false;
  int result = ReportingLowMemory(m_context.host, [&] { return Prepare(); });
  if (result == 0) {
    m_scanning = true;
    if (m_thread.Start([this] { RunPreview(); })) return 0;
    m_scanning = false;
    result = m_context.ErrorMessage(IOP_E_CREATETHREAD);
  }
  EndScan();
  return result;
}

void Previewer::EndScan() {
  m_source.EndJobs();
  RestoreScanMode(m_context);
  m_scanning = false;
  m_context.ui.SetBusy(false);
}

void Previewer::Join() {
  JoinPumping(m_thread, [&] { return m_context.ui.MainWindow() && PumpOneMessage(m_context.ui.MainWindow()); });
}

void Previewer::Stop() {
  if (m_scanning) m_context.cancelPage = true;
  Join();
}

int Previewer::Prepare() {
  CapabilityStore& caps = m_context.caps;
  const PageLie lie = DeliveredLie();
  const IopFrame area = ClampToBed(caps, GetFrameOnDevice());
  if (m_picture) m_context.ui.SetImage(nullptr);
  m_picture = Picture{.image = {},
                      .bitmap = {},
                      .area = area,
                      .orientation = caps.Get(ICAP_ORIENTATION),
                      .mirror = caps.Get(XCAP_MIRROR) != 0,
                      .flip = caps.Get(XCAP_FLIP) != 0,
                      .invert = caps.Get(XCAP_INVERT) != 0};

  SetDeviceParameters(m_context, ScanKind::Preview, lie);
  // From here on frames count from the corner of the new picture. The store passes this one on to the driver, so
  // the device's own has to follow it.
  const bool isSideways = IsSideways(lie);
  caps.Set(ICAP_FRAMES,
           IopFrame{0, 0, isSideways ? area.Height() : area.Width(), isSideways ? area.Width() : area.Height()});
  SetDeviceFrame(m_context, area);
  caps.Set(XCAP_ROTATION, 0u);

  if (const int failure = InitializePreviewMemory(lie)) {
    m_picture.reset();
    m_transform.Reset();
    return m_context.ErrorMessage(failure);
  }
  SetNewPaperSize();
  return m_source.StartJobs(ScanKind::Preview);
}

// The transform is built from the pixels that the device scans. The area asked for is a little larger, and a mirror
// about its middle would shift every frame by the difference.
int Previewer::InitializePreviewMemory(PageLie lie) {
  const ImageGeometry geometry = ScanGeometry(m_context, lie);
  if (const int failure = m_picture->image.Create(geometry)) return failure;
  if (const int failure = m_picture->bitmap.Create(geometry)) return failure;

  const DrvScanInfo info = m_context.ScanInfo();
  const OrientActions actions = GetOrientActions(lie);
  m_transform.Reset();
  m_transform.Translate(-PixelsToMm(info.left, info.xResolution), -PixelsToMm(info.top, info.yResolution));
  for (const Enh_Orient_Type action : {actions.first, actions.second}) {
    m_transform.Orient(action, PixelsToMm(info.width, info.xResolution), PixelsToMm(info.height, info.yResolution));
  }
  return 0;
}

// The window may edit the picture as soon as it hears that the scan has ended.
void Previewer::RunPreview() {
  m_context.ui.SetBusy(true);
  ReportingLowMemory(m_context.host, [&] { return ScanPreview(); });
  EndScan();
}

int Previewer::ScanPreview() {
  const DrvScanInfo asked = m_context.ScanInfo();
  if (const int result = m_context.scanner.StartScan(); result < 0) return result;
  const win::OnExit stopDevice([&] { m_context.scanner.StopScan(); });

  const DrvScanInfo info = m_context.ScanInfo();
  if (info.width != asked.width || info.height != asked.height) {
    if (const int failure = InitializePreviewMemory(m_picture->image.Geometry().lie)) {
      return m_context.ErrorMessage(failure);
    }
  }
  const int result = ScanPreviewBands();
  if (m_context.cancelPage.exchange(false)) m_context.Notify(IOPN_PREVIEWCANCELED);
  return result;
}

int Previewer::ScanPreviewBands() {
  Picture& picture = *m_picture;
  const ImageGeometry& geometry = picture.image.Geometry();
  const DrvScanInfo info = m_context.ScanInfo();
  const ToneCurves curves = CurvesOnScreen(m_context.manager.m_enableTone != 0);
  const bool invertsPixels = picture.invert && geometry.bits == 1;

  PixelBuffer buffer;
  for (uint32_t linesDone = 0; linesDone < info.height && !m_context.cancelPage;) {
    const uint32_t due = std::min(geometry.linesPerBand, info.height - linesDone);
    const Pixels band = buffer.Hold({nullptr, info.width, due, geometry.bits});
    const int lines = m_source.Read(band, info.bytesPerLine);
    if (lines < 0) return lines;

    const PixelArea place = picture.image.PlaceOfBand(linesDone, lines);
    if (const int failure =
            picture.image.ImageTransform(m_context.enhance, band.Lines(0, lines), invertsPixels, place)) {
      return m_context.ErrorMessage(failure);
    }
    picture.bitmap.Render(m_context.enhance, picture.image, place, curves, m_source.MatchesColours());
    picture.nothingScanned = false;
    m_context.ui.SetImage(picture.bitmap.Data());
    linesDone += lines;
  }
  return 0;
}
