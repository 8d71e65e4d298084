// What the mouse does on the preview with each tool.
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "pages/page_main.h"
#include "preview/pic_view.h"
#include "tone/page_tone.h"
#include "ui/resources.h"
#include "win/gdi.h"
#include "win/text.h"

namespace {

// The tracker draws a little outside its rectangle.
constexpr int kTrackerOverhang = 2;

struct PickTool {
  int cursor;
  int label;
  void (CPageTone::*take)(int level);
};

// From TOOL_PICKWHITE on.
constexpr PickTool kPickTools[] = {
    {IDCUR_PICK_WHITE, IDS_WHITE_POINT, &CPageTone::PickWhitePoint},
    {IDCUR_PICK_MID, IDS_MID_POINT, &CPageTone::PickMidPoint},
    {IDCUR_PICK_BLACK, IDS_BLACK_POINT, &CPageTone::PickBlackPoint},
};

// The table is indexed by the tool's distance from TOOL_PICKWHITE, so the pick tools must follow
// one another in the order of the table. Nothing is checked here: a caller must first ask
// IsPickTool, as the three below do.
const PickTool& PickToolOf(ToolState tool) { return kPickTools[tool - TOOL_PICKWHITE]; }

// At either end of the zoom range the cursor offers just the direction that is left. The
// comparison is exact, so the zoom has to be set to the limit itself, not to a value near it.
int ZoomCursor(double zoom, bool swappedButtons) {
  if (zoom == kNoZoom) return swappedButtons ? IDCUR_SWAPPED_ZOOM_IN : IDCUR_ZOOM_IN;
  if (zoom == kMostZoom) return swappedButtons ? IDCUR_SWAPPED_ZOOM_OUT : IDCUR_ZOOM_OUT;
  return swappedButtons ? IDCUR_SWAPPED_ZOOM_BOTH : IDCUR_ZOOM_BOTH;
}

int GreyLevel(COLORREF colour) { return (6 * GetRValue(colour) + 3 * GetGValue(colour) + GetBValue(colour)) / 10; }

}  // namespace

bool CPicView::OnMouse(const ui::Message& message) {
  switch (message.id) {
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(message.Point());
      return true;
    case WM_MOUSEMOVE:
      OnMouseMove(message.Point());
      return true;
    case WM_LBUTTONUP:
      // The crop must be finished before the capture is let go. ReleaseCapture sends
      // WM_CAPTURECHANGED at once, and that would abandon a drag still in progress.
      if (m_tracker.IsDragging()) FinishCrop(message.Point());
      if (HasCapture()) ReleaseCapture();
      return true;
    case WM_RBUTTONDOWN:
      AbandonCrop();
      if (m_dispatch.tool == TOOL_ZOOM) ZoomAround(message.Point(), NextZoomOut(m_zoom));
      return true;
    case WM_CAPTURECHANGED:
      AbandonCrop();
      return true;
    default:
      return false;
  }
}

bool CPicView::AbandonCrop() {
  if (!m_tracker.IsDragging()) return false;
  // Ends the drag first, so that the WM_CAPTURECHANGED sent by ReleaseCapture comes back here,
  // finds no drag and returns.
  m_tracker.EndDrag();
  if (HasCapture()) ReleaseCapture();
  // TrackCrop has been showing the dragged size on the Main page, so the old selection is reported
  // again to put its fields right.
  CommitSelection(m_selection);
  return true;
}

bool CPicView::OnSetCursor() const {
  const ToolState tool = m_dispatch.tool;
  HCURSOR cursor = nullptr;
  // A busy frame shows the wait cursor whatever the tool is.
  if (m_dispatch.Frame().IsBusy()) {
    cursor = LoadCursor(nullptr, IDC_WAIT);
  } else if (tool == TOOL_CROP) {
    // The tracker answers for its own frame; where it has no cursor, a press would draw a new
    // area, hence the cross.
    cursor = m_tracker.CursorAt(CursorPosition());
    if (!cursor) cursor = LoadCursor(nullptr, IDC_CROSS);
  } else if (tool == TOOL_MOVE) {
    cursor = ui::LoadCursorResource(IDCUR_MOVE);
  } else if (tool == TOOL_ZOOM) {
    cursor = ui::LoadCursorResource(ZoomCursor(m_zoom, m_swappedButtons));
  } else if (IsPickTool(tool)) {
    cursor = ui::LoadCursorResource(PickToolOf(tool).cursor);
  }
  if (cursor) SetCursor(cursor);
  return cursor != nullptr;
}

void CPicView::OnLeftButtonDown(POINT point) {
  const ToolState tool = m_dispatch.tool;
  if (tool == TOOL_CROP) {
    BeginCrop(point);
  } else if (tool == TOOL_MOVE) {
    // DragImage measures the first step from here. The capture doubles as the sign that a drag is
    // on, since OnMouseMove tests it.
    m_dragPoint = point;
    SetCapture(m_handle);
  } else if (tool == TOOL_ZOOM) {
    ZoomAround(point, NextZoomIn(m_zoom));
  } else if (IsPickTool(tool)) {
    (m_dispatch.TonePage().*PickToolOf(tool).take)(GreyLevelAt(point));
    // A pick tool serves for one click, then the crop tool is back.
    m_dispatch.Frame().SetToolState(TOOL_CROP);
  }
}

void CPicView::OnMouseMove(POINT point) {
  UpdateRulerMarkers(point);
  const ToolState tool = m_dispatch.tool;
  // A crop drag is asked about before the tool, so it goes on even if the tool changes under it.
  if (m_tracker.IsDragging()) {
    TrackCrop(point);
  } else if (tool == TOOL_MOVE && HasCapture()) {
    DragImage(point);
  } else if (IsPickTool(tool)) {
    const std::string label = win::LoadText(PickToolOf(tool).label);
    m_dispatch.Frame().SetStatusText(win::Format("%s: %d", label.c_str(), GreyLevelAt(point)));
  }
}

// Keeps the image point under the mouse in view: the point is taken with the old zoom, then the
// new zoom is set, and the view is scrolled to centre that point. Taking it after SetZoom would
// give another point of the image.
void CPicView::ZoomAround(POINT point, double zoom) {
  if (zoom == m_zoom) return;
  const POINT inImage = CurrentViewport().ClientToImage(point);
  SetZoom(zoom);
  Viewport unscrolled = CurrentViewport();
  // Without the scroll, ImageToClient gives the place within the whole zoomed picture instead of
  // within the window, and that is what ScrollToCentre gets.
  unscrolled.scroll = {};
  ScrollToCentre(unscrolled.ImageToClient(inImage));
  Repaint(false);
  UpdateRulerOffsets();
  // The cursor depends on the zoom, and the mouse has not moved to ask for a new one.
  OnSetCursor();
}

void CPicView::DragImage(POINT point) {
  // The picture follows the pointer: a move from x 100 to x 90 scrolls by +10. The point is
  // renewed even when the scroll fails, so each step counts from the last mouse position.
  const POINT previous = std::exchange(m_dragPoint, point);
  if (!ScrollByDelta({previous.x - point.x, previous.y - point.y}, true)) return;
  Repaint(false);
  UpdateRulerOffsets();
}

// Reads the pixel the window is showing at that place, after stretching, not the manager's bitmap.
int CPicView::GreyLevelAt(POINT point) const { return GreyLevel(GetPixel(win::WindowDc(m_handle), point.x, point.y)); }

void CPicView::BeginCrop(POINT point) {
  const Viewport viewport = CurrentViewport();
  // The tracker works in client pixels, so it is loaded afresh from the selection at the current
  // zoom and scroll before every drag.
  m_tracker.SetRect(viewport.ImageToClient(m_selection));
  m_tracker.SetBounds(viewport.ImageBounds());
  InvalidateTracker();
  SetCapture(m_handle);
  m_tracker.BeginDrag(point);
}

// The Main page's fields follow a rectangle that is being drawn or resized.
void CPicView::TrackCrop(POINT point) {
  const RECT before = m_tracker.Rect();
  // Invalidated both before and after the move: the first call covers the old frame, the second
  // the new one.
  InvalidateTracker();
  m_tracker.DragTo(point);
  InvalidateTracker();
  // Moving the whole frame leaves its size alone, so the Main page hears of it only when the drag
  // is finished.
  if (m_tracker.IsMovingBody() || ui::SameRect(before, m_tracker.Rect())) return;

  RECT shown = CurrentViewport().ClientToImage(m_tracker.Rect());
  // Just the reported rectangle is widened to the least size; the tracker keeps what the mouse
  // drew, and FinishCrop settles the real selection.
  shown.right = std::max<LONG>(shown.right, shown.left + kMinimumSelection);
  shown.bottom = std::max<LONG>(shown.bottom, shown.top + kMinimumSelection);
  ReportSelection(shown);
}

void CPicView::FinishCrop(POINT point) {
  TrackCrop(point);
  // Asked while the drag is still on, because EndDrag follows.
  const bool isNew = m_tracker.IsRubberBand();
  const bool changed = m_tracker.EndDrag();
  const Viewport viewport = CurrentViewport();
  const RECT dragged = viewport.ClientToImage(m_tracker.Rect());
  // An area may reach into the part of the image that the zoomed window does not show. Its edges would not keep a
  // small area on the image when less than the least area shows.
  const POINT limits = {viewport.image.cx, viewport.image.cy};

  // A click that draws nothing clears the selection.
  if (isNew && ui::IsEmpty(m_tracker.Rect())) {
    CommitSelection({});
  } else if (isNew) {
    CommitSelection(EnlargeNewSelection(dragged, viewport.ClientToImage(point), limits, m_tracker.Ratio()));
    // The pointer now rests on the new area, whose grips want other cursors than the cross.
    ui::NudgeCursor({1, 1});
  } else if (changed) {
    // Compared as the screen showed it, or rounding would pass for a moved edge.
    const RECT previous = viewport.ClientToImage(viewport.ImageToClient(m_selection));
    CommitSelection(EnlargeChangedSelection(dragged, previous, limits, m_tracker.Ratio()));
  } else {
    // Nothing moved, so the stored selection is committed as it is. Taking the dragged rectangle
    // would let the rounding between client and image pixels shift it.
    CommitSelection(m_selection);
  }
}

// SetCropRect alone does not tell the Main page, so a change made with the mouse goes through here
// to keep both in step.
void CPicView::CommitSelection(const RECT& selection) {
  ReportSelection(selection);
  SetCropRect(selection);
}

void CPicView::ReportSelection(RECT selection) const {
  CPageMain& page = m_dispatch.MainPage();
  // No selection stands for the whole page, so the size fields go back to the page instead of
  // showing zero.
  if (ui::IsEmpty(selection)) {
    page.ResetAreaToPage();
  } else {
    page.SetAreaSize({static_cast<double>(ui::Width(selection)), static_cast<double>(ui::Height(selection))});
  }
  page.SetSelection(selection);
}

void CPicView::InvalidateTracker() const {
  Invalidate(ui::Inflated(m_tracker.Rect(), kTrackerOverhang, kTrackerOverhang), false);
}
