// The finished preview. A refresh compares the capabilities with what the pixels show and makes up the difference,
// in the pixels and in the transform alike.
#include "preview/preview.h"

#include <cmath>

IopFrame Previewer::Picture::Paper() const {
  if (IsSideways(image.Geometry().lie)) return {0, 0, area.Height(), area.Width()};
  return {0, 0, area.Width(), area.Height()};
}

bool Previewer::Picture::IsWholePaper(const IopFrame& frame) const {
  constexpr double kSameMm = 0.001;
  const IopFrame paper = Paper();
  return std::abs(frame.left) < kSameMm && std::abs(frame.top) < kSameMm &&
         std::abs(frame.right - paper.right) < kSameMm && std::abs(frame.bottom - paper.bottom) < kSameMm;
}

// The whole paper is all that was asked for, also the sliver that the preview's coarser pixels left out.
IopFrame Previewer::GetFrameOnDevice() const {
  const auto frame = m_context.caps.Get<IopFrame>(ICAP_FRAMES);
  return m_picture && m_picture->IsWholePaper(frame) ? m_picture->area : m_transform.MapRect(frame);
}

// A change of the mirror that the picture has not followed, because it is not on show, still counts.
PageLie Previewer::DeliveredLie() const {
  const PageLie lie = m_picture ? m_picture->image.Geometry().lie : PageLie::Upright;
  const bool showsMirror = m_picture && m_picture->mirror;
  const bool wantsMirror = m_context.caps.Get(XCAP_MIRROR) != 0;
  return wantsMirror == showsMirror ? lie : LieAfter(lie, ENH_ORIENT_FLIPH);
}

int Previewer::Refresh() {
  if (m_scanning) return 0;
  if (!m_picture || m_picture->nothingScanned) return m_context.ui.SetImage(nullptr);
  const int failure = ApplyEdits();
  return failure != 0 ? failure : ShowPicture();
}

void Previewer::Reset() {
  Stop();
  m_context.caps.ResetPreviewCapabilities();
  m_context.ui.SetImage(nullptr);
  m_picture.reset();
  m_transform.Reset();
}

bool Previewer::GetHistogram(Histogram& histogram) const {
  return m_scanning || !m_picture || histogram.Count(m_picture->image.GetPixels());
}

int Previewer::ApplyEdits() {
  Picture& picture = *m_picture;
  const auto follow = [&](CapOf<uint32_t> cap, bool& shown, auto edit) {
    if ((m_context.caps.Get(cap) != 0) == shown) return 0;
    const int result = edit();
    if (result == 0) shown = !shown;  // a failed edit is tried again at the next refresh
    return m_context.ErrorMessage(result);
  };

  if (const uint32_t orientation = m_context.caps.Get(ICAP_ORIENTATION); orientation != picture.orientation) {
    if (const int failure = RotateImage(orientation)) return failure;
  }
  if (const int failure = follow(XCAP_MIRROR, picture.mirror, [&] { return Reorient(ENH_ORIENT_FLIPH); })) {
    return failure;
  }
  if (const int failure = follow(XCAP_FLIP, picture.flip, [&] { return Reorient(ENH_ORIENT_FLIPV); })) return failure;
  if (picture.image.Geometry().bits != 1) return 0;
  return follow(XCAP_INVERT, picture.invert, [&] { return picture.image.Invert(m_context.enhance); });
}

// The frame, the paper and the resolutions turn with the picture.
int Previewer::RotateImage(uint32_t orientation) {
  CapabilityStore& caps = m_context.caps;
  const uint32_t turnsLeft = (orientation + kQuarterTurns - m_picture->orientation) % kQuarterTurns;
  if (turnsLeft % 2 == 0) return IOP_CAP_NOTSUPPORTED;

  const auto frame = caps.Get<IopFrame>(ICAP_FRAMES);
  const bool isWholePaper = m_picture->IsWholePaper(frame);
  const IopFrame onBed = m_transform.MapRect(frame);
  if (const int failure = Reorient(turnsLeft == 1 ? ENH_ORIENT_ROT90 : ENH_ORIENT_ROT270)) {
    return m_context.ErrorMessage(failure);
  }
  m_picture->orientation = orientation;

  const uint32_t xDpi = caps.Get(ICAP_XRESOLUTION);
  caps.Set(ICAP_XRESOLUTION, caps.Get(ICAP_YRESOLUTION));
  caps.Set(ICAP_YRESOLUTION, xDpi);
  // The paper turns with the picture even when the frame could not, so that the two never disagree on the turn.
  const int frameResult = caps.Set(ICAP_FRAMES, isWholePaper ? m_picture->Paper() : m_transform.Apply(onBed));
  const int paperResult = SetNewPaperSize();
  return frameResult != 0 ? frameResult : paperResult;
}

int Previewer::Reorient(Enh_Orient_Type action) {
  const ImageGeometry before = m_picture->image.Geometry();
  if (const int failure = m_picture->image.Reorient(m_context.enhance, action)) return failure;
  m_transform.Orient(action, before.x.Millimetres(), before.y.Millimetres());
  return 0;
}

int Previewer::ShowPicture() {
  Picture& picture = *m_picture;
  const ImageGeometry& geometry = picture.image.Geometry();
  PreviewBitmap retired;  // outlives the moment at which the window lets go of it
  if (!picture.bitmap.Fits(geometry)) {
    if (const int failure = retired.Create(geometry)) return m_context.ErrorMessage(failure);
    std::swap(retired, picture.bitmap);
  }

  C_ImageEnhanceInterface& enhance = m_context.enhance;
  const bool matchesColours =
      WantsColourMatching(m_context) && enhance.InitProfiles(ENH_DEVICE_SCANNER, ENH_DEVICE_MONITOR, TRUE) == 0;
  picture.bitmap.Render(enhance, picture.image, {0, 0, geometry.x.Size(), geometry.y.Size()}, CurvesOnScreen(true),
                        matchesColours);
  if (matchesColours) enhance.DisposeProfiles();
  return m_context.ui.SetImage(picture.bitmap.Data());
}

int Previewer::SetNewPaperSize() const {
  IopPaperSize size;
  size.id = m_context.caps.Get(ICAP_SUPPORTEDSIZES);
  size.width = m_picture->Paper().Width();
  size.height = m_picture->Paper().Height();
  return m_context.caps.Set(XCAP_IOPPAPERSIZE, size);
}

// Grey and colour are inverted by their tables, so that the histogram stays that of the original.
ToneCurves Previewer::CurvesOnScreen(bool withTone) const {
  ToneCurves curves = withTone ? ToneCurves::FromCapabilities(m_context) : ToneCurves{};
  if (m_context.caps.Get(XCAP_INVERT)) curves.Invert();
  return curves;
}
