// The edits of the preview. The manager changes the picture; the selection and the Main page's sizes follow it here.
#include "frame/form_view.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "tone/page_tone.h"
#include "ui/controls.h"
#include "ui/drawing.h"

namespace {

// Carries out the toolbar's edits: choosing a tool, inverting, mirroring, rotating and clearing.
// An edit of the picture writes a capability and then has the manager refresh the preview, if
// there is an image. The selection and the Main page's sizes are changed separately and must be
// kept in step with it. Clearing ends in ResetPreview, which also runs when the window opens and
// when a preview is dropped.
constexpr std::uint32_t kQuarterTurns = 4;

}  // namespace

bool CDwelView::OnEditCommand(int id) {
  CMainFrame& frame = m_dispatch.Frame();
  switch (id) {
    case ID_CROP_TOOL:
      frame.SetToolState(TOOL_CROP);
      return true;
    case ID_MOVE_TOOL:
      frame.SetToolState(TOOL_MOVE);
      return true;
    case ID_ZOOM_TOOL:
      frame.SetToolState(TOOL_ZOOM);
      return true;
    case ID_INVERT:
      OnInvert();
      return true;
    case ID_MIRROR:
      OnMirror();
      return true;
    case ID_ROTATE_LEFT:
      Rotate(Turn::Left);
      return true;
    case ID_ROTATE_RIGHT:
      Rotate(Turn::Right);
      return true;
    case ID_CLEAR_PREVIEW:
      ClearPreview();
      return true;
    default:
      return false;
  }
}

void CDwelView::OnInvert() { ToggleFlag(XCAP_INVERT); }

void CDwelView::OnMirror() {
  m_preview.MirrorSelection();
  ToggleFlag(XCAP_MIRROR);
}

void CDwelView::ToggleFlag(CapOf<uint32_t> capability) {
  const ui::WaitCursor wait;
  // Any value but 0 becomes 0, and 0 becomes 1. ShowFlags reads the capability again, so the
  // buttons show what it holds and not what was asked for.
  m_dispatch.Write(capability, !m_dispatch.Read(capability));
  RefreshPreview();
  ShowFlags();
}

void CDwelView::Rotate(Turn turn) {
  const ui::WaitCursor wait;
  if (turn == Turn::Left) {
    m_preview.RotateSelectionLeft();
  } else {
    m_preview.RotateSelectionRight();
  }
  // A right turn counts as three left ones: from 0, left gives 1 and right gives 3; from 3, left
  // gives 4 % 4 = 0.
  const std::uint32_t quarters = turn == Turn::Left ? 1 : kQuarterTurns - 1;
  m_dispatch.Write(ICAP_ORIENTATION, (m_dispatch.Read(ICAP_ORIENTATION) + quarters) % kQuarterTurns);
  RefreshPreview();

  CPageMain& page = m_dispatch.MainPage();
  page.SetAreaSize(page.GetAreaSize().Turned());
  page.SetPageSize(page.GetPageSize().Turned());
  // An aspect ratio of 0 means there is no lock to set again after the turn.
  if (m_preview.AspectRatio() != 0) m_preview.SetAspectLock(true);
  page.UpdateFrameEdits();
}

void CDwelView::RefreshPreview() const {
  Iop_Manager* const manager = m_dispatch.GetManager();
  if (manager && m_preview.HasImage()) manager->RefreshPreview();
}

void CDwelView::ClearSelection() {
  // Without a selection the page's area stays as it is.
  if (ui::IsEmpty(m_preview.CropRect())) return;
  m_dispatch.MainPage().ResetAreaToPage();
  m_preview.ClearSelectionRect();
}

// With no image the flags keep their values, as when the window opens.
void CDwelView::ClearPreview() {
  if (m_preview.HasImage()) {
    ResetPreview(false, false);
  } else {
    ClearPreviewKeepFlags();
  }
}

void CDwelView::ClearPreviewKeepFlags() { ResetPreview(m_dispatch.Read(XCAP_MIRROR), m_dispatch.Read(XCAP_INVERT)); }

void CDwelView::ResetPreview(bool mirror, bool invert) {
  const ui::WaitCursor wait;
  // The bitmap is let go before the manager frees it.
  m_preview.SetPreviewImage(nullptr);
  if (Iop_Manager* const manager = m_dispatch.GetManager()) manager->ResetPreviewFrame();
  m_previewed = false;
  m_preview.ClearSelectionRect();
  m_preview.DropPreviewImage(CPicView::BlankArea::Paper);
  m_dispatch.TonePage().RefreshToneHistogram();

  CPageMain& page = m_dispatch.MainPage();
  // The order matters: the area becomes the paper first, and then the page takes over that area.
  // The other way round, the page would keep the old area.
  page.ResetAreaToPaper();
  page.TakeAreaAsPage();
  page.UpdateFrameEdits();
  page.ClearKeepProportion();

  m_dispatch.Write(XCAP_MIRROR, mirror);
  m_dispatch.Write(XCAP_INVERT, invert);
  ShowFlags();
  ReturnToCropTool();
}

void CDwelView::ShowFlags() const {
  const CPageMain& page = m_dispatch.MainPage();
  page.Item<ui::Button>(IDC_MIRROR).SetChecked(m_dispatch.Read(XCAP_MIRROR));
  page.Item<ui::Button>(IDC_INVERT).SetChecked(m_dispatch.Read(XCAP_INVERT));
}

void CDwelView::ReturnToCropTool() const {
  // The pick tools stay chosen.
  if (m_dispatch.tool == TOOL_MOVE || m_dispatch.tool == TOOL_ZOOM) m_dispatch.Frame().SetToolState(TOOL_CROP);
}
