// Preview and Scan. Both only start something; its end comes back through the frame's busy state as OnScanDone.
#include "frame/form_view.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "logic/scan_frame.h"
#include "pages/page_main.h"
#include "tone/page_tone.h"

namespace {

constexpr std::uint32_t kFullScale = 100;

// A cancel, or a paper condition that the user has been told of, leaves the window open.
bool EndsTheSession(int result) { return IsError(result) || (IsReportedByDriver(result) && result != DRVRES_ABORTED); }

}  // namespace

IopFrame CDwelView::GetScanFrame() const {
  const IopFrame marked = m_dispatch.MainPage().GetSelectionFrame();
  if (marked != IopFrame{}) {
    return {ToMillimetres(marked.left), ToMillimetres(marked.top), ToMillimetres(marked.right),
            ToMillimetres(marked.bottom)};
  }
  const auto shown = m_dispatch.Read<IopPaperSize>(XCAP_IOPPAPERSIZE);
  return WholePageFrame({.shown = {shown.width, shown.height},
                         .orientedPaper = m_dispatch.GetOrientedPaperSize(),
                         .turned = m_dispatch.Read(ICAP_ORIENTATION) != 0,
                         .currentFrame = m_dispatch.Read<IopFrame>(ICAP_FRAMES)});
}

void CDwelView::SynchronizeFrame() const {
  const IopFrame wanted = GetScanFrame();
  if (!SameSizeEitherWay(m_dispatch.Read<IopFrame>(ICAP_FRAMES), wanted)) m_dispatch.Write(ICAP_FRAMES, wanted);
}

void CDwelView::UsePreviewResolution() {
  m_resolutionLent = true;
  for (const long id : {ICAP_XRESOLUTION, ICAP_YRESOLUTION}) {
    const auto axis = CapOf<std::uint32_t>::At(id);
    if (m_dispatch.Read(axis) != kPreviewDpi) m_dispatch.WriteUnsaved(axis, kPreviewDpi);
  }
}

void CDwelView::OnPreview() {
  if (m_blocked) return;
  if (m_previewing) {
    CancelPreview();
  } else if (m_dispatch.Frame().IsBusy()) {
    if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->Cancel();
  } else if (!IsScanUnderway()) {
    StartPreview();
  }
}

void CDwelView::OnCancel() {
  m_shield.DisableCancel();
  OnPreview();
}

void CDwelView::StartPreview() {
  m_previewing = true;
  m_shield.ShowShield();
  if (ui::IsKeyDown(VK_SHIFT)) ClearPreview();

  m_dispatch.Write(ICAP_FRAMES, GetScanFrame());
  m_frameSync = false;
  m_previewed = true;
  m_preview.SetZoom(kNoZoom);
  m_preview.ClearSelectionRect();
  Item(IDC_PREVIEW).SetText(win::LoadText(IDS_CANCEL));
  Item(IDC_SCAN).Enable(false);

  UsePreviewResolution();
  m_dispatch.Write(ICAP_XSCALING, kFullScale);
  m_dispatch.Write(ICAP_YSCALING, kFullScale);
  m_preview.DropPreviewImage(CPicView::BlankArea::Frame);
  m_dispatch.MainPage().TakeAreaAsPage();
  ShowDriverProgress(false);
  ReturnToCropTool();

  Iop_Manager* const manager = m_dispatch.GetManager();
  if (!manager) return;
  manager->EnableTone(!m_dispatch.TonePage().IsAutoTone());
  TakeStartResult(manager->Preview(), false);
}

// Cancel returns when the preview thread has ended. It lets messages through, so its end may be known here already.
void CDwelView::CancelPreview() {
  if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->Cancel();
  if (m_previewing) m_dispatch.Frame().SetBusyState(false);
}

void CDwelView::OnScan() {
  if (m_blocked || m_dispatch.Frame().IsBusy() || IsScanUnderway()) return;
  PutBackScanSettings();
  m_dispatch.Write(ICAP_FRAMES, GetScanFrame());
  if (!m_dispatch.AskDevice(DRVCTL_CHECKDEVICEMEMORY)) return m_dispatch.ShowMessage(win::LoadText(IDS_DEVICE_MEMORY));

  m_frameSync = false;
  EnablePreviewButton(false);
  if (Iop_Manager* const manager = m_dispatch.GetManager()) {
    TakeStartResult(manager->FinalScan(m_dispatch.Frame().Handle()), true);
  }
}

// The manager ends what did not start through the busy state as well; a warning leaves the window open.
void CDwelView::TakeStartResult(int result, bool finalScan) {
  if (EndsTheSession(result)) {
    if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->CloseUIRequest();
  } else if (IsWarning(result)) {
    if (finalScan) EnablePreviewUnlessFeeding();
    m_frameSync = true;
  }
}

void CDwelView::OnScanDone() {
  m_frameSync = true;
  ShowDriverProgress(true);
  Item(IDC_PREVIEW).SetText(win::LoadText(IDS_PREVIEW));
  EnablePreviewUnlessFeeding();
  Item(IDC_SCAN).Enable();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  m_shield.HideShield();
  Post(UWM_FOCUSBUTTON, 0, std::exchange(m_previewing, false) ? IDC_PREVIEW : IDC_SCAN);
}

void CDwelView::ShowDriverProgress(bool shown) const { m_dispatch.Write(XCAP_PROGRESSDIALOG, std::uint32_t{shown}); }

void CDwelView::EnablePreviewUnlessFeeding() const {
  EnablePreviewButton(!m_dispatch.ReadBackCapability(CAP_AUTOFEED));
}

void CDwelView::DropPreviewState() {
  if (m_previewing) ShowDriverProgress(true);
  if (m_previewed) ClearPreview();
  if (m_resolutionLent) PutBackScanSettings();
}

// The resolution that a preview borrowed goes back as it was, and was kept already if the user chose it.
void CDwelView::PutBackScanSettings() const {
  const CDwelDispatch::NotSaving puttingBack(m_dispatch);
  m_dispatch.MainPage().ApplyScanSettings();
}
