// What keeps the frame's parts in step: the busy state, the tool, the manager's notices and the idle work.
#include "frame/frame_ids.h"
#include "frame/image_size.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "pages/page_main.h"
#include "tone/page_tone.h"

namespace {

// In the order of ToolState.
constexpr int kToolCommands[] = {ID_CROP_TOOL, ID_MOVE_TOOL, ID_ZOOM_TOOL};

}  // namespace

void CMainFrame::SetBusyState(bool busy) {
  m_busy = busy;
  if (!busy) m_scanEnded = true;
  if (IsOwnThread()) {
    ApplyBusyState(busy);
  } else {
    Post(UWM_BUSYCHANGED, busy);
  }
}

void CMainFrame::ApplyBusyState(bool busy) {
  if (m_scanEnded.exchange(false)) FinishScan();
  ui::NudgeCursor({busy ? 1 : -1, 0});
}

void CMainFrame::FinishScan() {
  SetForegroundWindow(m_handle);
  // The manager turns and refreshes the preview at the resolution that is current.
  if (!m_view.IsPreviewing() && m_view.Preview().HasImage()) m_view.UsePreviewResolution();
  m_view.OnScanDone();

  CPageTone& tonePage = m_sheet.TonePage();
  if (tonePage.IsAutoTone()) tonePage.ApplyAutoLevels(true);
  tonePage.RefreshToneHistogram();
}

void CMainFrame::OnManagerNotice(unsigned code, unsigned capability) {
  const bool bedChanged =
      code == IOPN_CURRENTCHANGED && (capability == ICAP_PHYSICALWIDTH || capability == ICAP_PHYSICALHEIGHT);
  const bool resolutionsChanged =
      code == IOPN_RANGECHANGED && (capability == ICAP_XRESOLUTION || capability == ICAP_YRESOLUTION);
  if (!bedChanged && !resolutionsChanged) return;
  if (!IsOwnThread()) return Post(UWM_MANAGERNOTICE, code, capability);

  CPageMain& page = m_sheet.MainPage();
  if (!page.Exists()) return;
  if (resolutionsChanged) return page.RefreshResolutionRange();
  page.ResetAreaToPaper();
  page.UpdateFrameEdits();
  page.TakeAreaAsPage();
  if (m_up) m_view.ClearPreview();
}

void CMainFrame::SetToolState(ToolState tool) {
  SetToolButton(m_dispatch.tool, false);
  m_dispatch.tool = tool;
  SetToolButton(tool, true);
  // A tooltip would cover the point that is being picked.
  m_view.EnableToolTips(!IsPickTool(tool));
}

void CMainFrame::SetToolButton(ToolState tool, bool down) {
  if (IsPickTool(tool)) {
    m_sheet.TonePage().SetPickButtonCheck(tool, down);
  } else if (tool != TOOL_NONE) {
    m_toolBar.CheckButton(kToolCommands[tool], down);
  }
}

// While a scan is underway the capabilities and the driver belong to it.
void CMainFrame::OnIdle() {
  if (!m_busy && !m_view.IsScanUnderway()) {
    UpdateCropAvailability();
    m_view.SynchronizeFrame();
    m_imageSize = AskImageSize(m_dispatch);
  }
  FrameWindow::OnIdle();
  SetToolButton(m_dispatch.tool, true);
  DrawImageSizePane(m_imageSize, m_statusBar, m_sheet.MainPage());
}

// Sheets that are turned over or turned upright have no one place where an area could be marked.
void CMainFrame::UpdateCropAvailability() {
  const bool autoOrient = m_dispatch.ReadBackCapability(XCAP_AUTOORIENT) == TRUE;
  const bool twoSided = m_dispatch.ReadBackCapability(XCAP_DUPLEX) == TRUE;
  m_cropAvailable = !(m_dispatch.ReadBackCapability(CAP_AUTOFEED) && (autoOrient || twoSided));
  ToolState& tool = m_dispatch.tool;
  if (tool == TOOL_CROP || tool == TOOL_NONE) tool = m_cropAvailable ? TOOL_CROP : TOOL_NONE;
}

bool CMainFrame::IsCommandEnabled(int id) {
  switch (id) {
    case ID_CROP_TOOL:
      return m_cropAvailable;
    case ID_MOVE_TOOL:
      return m_view.Preview().Zoom() != kNoZoom;
    case ID_ZOOM_TOOL:
    case ID_INVERT:
    case ID_MIRROR:
    case ID_ROTATE_LEFT:
    case ID_ROTATE_RIGHT:
      return m_view.Preview().HasImage();
    default:
      return true;
  }
}
