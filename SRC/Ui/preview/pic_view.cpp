// The preview window's picture, size, selection and rulers.
#include "preview/pic_view.h"

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "pages/page_main.h"
#include "ui/drawing.h"

namespace {

// Below this many bar thicknesses the bars would leave no picture.
constexpr int kLeastRoomInBars = 3;

bool AreMouseButtonsSwapped() {
  char value[20] = {};
  DWORD size = sizeof value;
  RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Mouse", "SwapMouseButtons", RRF_RT_REG_SZ, nullptr, value, &size);
  return lstrcmpiA(value, "Yes") == 0;
}

}  // namespace

CPicView::CPicView(CDwelDispatch& dispatch)
    : m_dispatch(dispatch),
      m_verticalRuler(CRulerWnd::Orientation::Vertical, m_verticalRuler),
      m_horizontalRuler(CRulerWnd::Orientation::Horizontal, m_verticalRuler),
      m_swappedButtons(AreMouseButtonsSwapped()) {}

void CPicView::CreateIn(ui::WindowRef view) {
  // The picture comes first, because the rulers are placed from its rectangle. They are its
  // siblings in the view, not its children.
  Create({.name = "PicView", .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, .parent = view, .id = IDC_PICVIEW});
  SetScrollExtent(MM_TEXT, {1, 1});
  CreateRulers(view);
}

void CPicView::CreateRulers(ui::WindowRef view) {
  m_verticalRuler.Create({.name = "VRuler", .style = WS_CHILD, .parent = view, .id = IDC_VRULER});
  m_horizontalRuler.Create({.name = "HRuler", .style = WS_CHILD, .parent = view, .id = IDC_HRULER});
  PositionRulers();
  UpdateRulerScale();
}

// May be called from another thread. The picture is stored at once, but the layout is left to the
// window's own thread through a posted message. The flag lets only one message wait at a time, so
// three pictures in quick succession may cost a single layout.
void CPicView::SetPreviewImage(const BITMAPINFOHEADER* bitmap) {
  m_image.Set(bitmap);
  if (m_dispatch.Frame().IsOwnThread()) {
    OnImageChanged();
  } else if (Exists() && !m_imageChangePosted.exchange(true)) {
    Post(UWM_IMAGECHANGED);
  }
}

void CPicView::DropPreviewImage(BlankArea area) {
  m_image.Set(nullptr);
  if (area == BlankArea::Paper) {
    m_dispatch.MainPage().ResetFrameToPage();
  } else {
    m_dispatch.MainPage().ComputePreviewSize();
  }
  // Without a picture OnImageChanged leaves m_size alone, so the page has to settle the blank area
  // before this call.
  OnImageChanged();
}

void CPicView::OnImageChanged() {
  if (const std::optional<SIZE> size = m_image.Size()) {
    m_size = *size;
  } else {
    SetZoom(kNoZoom);
  }
  Invalidate(false);

  const SIZE size = CurrentViewport().image;
  // The new size is recorded before LayoutView runs, so a nested call during the layout finds
  // nothing changed. A new picture of the same size is only repainted.
  const SIZE previous = std::exchange(m_laidOutSize, size);
  if (size.cx != previous.cx || size.cy != previous.cy) m_dispatch.View().LayoutView();
  UpdateRulerScale();
}

Viewport CPicView::CurrentViewport() const {
  return {ui::SizeOf(ClientRect()), m_size, m_zoom, GetPixelScrollOrigin()};
}

void CPicView::SetZoom(double zoom) {
  if (zoom == m_zoom) return;
  // Stored before UpdateScrollExtent, which computes the extent from it.
  m_zoom = zoom;
  m_horizontalRuler.SetZoom(zoom);
  m_verticalRuler.SetZoom(zoom);
  UpdateScrollExtent();
}

// The first pass makes the bars come or go, which changes the client size for the second.
void CPicView::UpdateScrollExtent() {
  // Changing the scroll bars can send WM_SIZE, which leads back here, and the flag stops that
  // nested call. Exists has to be tested first: otherwise a call before the window is created
  // would set the flag and never clear it.
  if (!Exists() || std::exchange(m_resizing, true)) return;
  // The tiny extent takes the bars away first, so that the passes below measure the client area
  // without them.
  if (m_zoom == kNoZoom) SetScrollExtent(MM_TEXT, {1, 1});
  SetScrollExtent(MM_TEXT, CurrentViewport().Total());
  SetScrollExtent(MM_TEXT, CurrentViewport().Total());
  const SIZE client = ui::SizeOf(ClientRect());
  // With bars 17 pixels thick, a client area less than 51 pixels high or wide loses both of them.
  if (client.cy < kLeastRoomInBars * GetSystemMetrics(SM_CYVSCROLL) ||
      client.cx < kLeastRoomInBars * GetSystemMetrics(SM_CXHSCROLL)) {
    ShowScrollBar(m_handle, SB_BOTH, FALSE);
  }
  m_resizing = false;

  UpdateRulerScale();
  UpdateRulerOffsets();
  Invalidate(false);
}

void CPicView::SetCropRect(const RECT& selection) {
  m_selection = selection;
  Invalidate(false);
}

void CPicView::Select(RECT selection) {
  // SetSelection may change the rectangle in place, so it has to run before the result is shown.
  // SetCropRect alone would not tell the page.
  m_dispatch.MainPage().SetSelection(selection);
  SetCropRect(selection);
}

void CPicView::ClearSelectionRect() { Select({}); }

void CPicView::RotateSelectionLeft() { FollowImage(TurnedLeft); }

void CPicView::RotateSelectionRight() { FollowImage(TurnedRight); }

void CPicView::MirrorSelection() { FollowImage(Mirrored); }

void CPicView::FollowImage(RECT (*change)(const RECT&, SIZE)) {
  const std::optional<SIZE> image = m_image.Size();
  // Without a picture or a selection there is nothing to change. Going through Select keeps the
  // page's copy in step with the frame.
  if (image && !ui::IsEmpty(m_selection)) Select(change(m_selection, *image));
}

void CPicView::SetAspectLock(bool lock) {
  if (!lock) return m_tracker.SetRatio(0);
  // The locked shape is that of the selection, so 200 by 100 gives a ratio of 2. Without a
  // selection the paper's shape is used, turned when the feeder's orientation calls for it.
  RealSize shape = {static_cast<double>(ui::Width(m_selection)), static_cast<double>(ui::Height(m_selection))};
  if (ui::IsEmpty(m_selection)) {
    const auto paper = m_dispatch.Read<IopPaperSize>(XCAP_IOPPAPERSIZE);
    shape = {paper.width, paper.height};
    if (m_dispatch.Read(CAP_AUTOFEED) && m_dispatch.Read(XCAP_FEEDORIENTATION) >= FEED_LEFT) shape = shape.Turned();
  }
  // A height of 0 gives the ratio 0, which means not locked, instead of a division by zero.
  m_tracker.SetRatio(shape.height > 0 ? shape.width / shape.height : 0);
}

void CPicView::SetRulerUnits(RulerUnits units) {
  m_horizontalRuler.SetUnits(units);
  m_verticalRuler.SetUnits(units);
}

void CPicView::SetRulerResolution(int xDpi, int yDpi) {
  m_horizontalRuler.SetResolution(xDpi);
  m_verticalRuler.SetResolution(yDpi);
}

void CPicView::ShowRulers(bool show) const {
  m_horizontalRuler.Show(show);
  m_verticalRuler.Show(show);
}

void CPicView::PositionRulers() const {
  const RECT place = RectInParent();
  // The bars lie just outside the picture's left and top edges, in the coordinates of the parent.
  m_verticalRuler.Move({place.left - CRulerWnd::kThickness, place.top, place.left, place.bottom});
  m_horizontalRuler.Move({place.left, place.top - CRulerWnd::kThickness, place.right, place.top});
}

// Each ruler has its own scale because the scroll bars take unequal shares of the width and the height.
void CPicView::UpdateRulerScale() {
  const Viewport viewport = CurrentViewport();
  // With no size there is nothing to divide by, and the rulers keep their last scale.
  if (viewport.image.cx <= 0 || viewport.image.cy <= 0) return;
  // A picture 800 pixels wide in a client area of 400 gets half of kPreviewDpi. The factor 1.0
  // comes first to keep the whole calculation in floating point.
  m_horizontalRuler.SetPixelsPerInch(1.0 * viewport.client.cx * kPreviewDpi / viewport.image.cx);
  m_verticalRuler.SetPixelsPerInch(1.0 * viewport.client.cy * kPreviewDpi / viewport.image.cy);
}

void CPicView::UpdateRulerOffsets() {
  const POINT origin = GetPixelScrollOrigin();
  m_horizontalRuler.SetScrollOffset(origin.x);
  m_verticalRuler.SetScrollOffset(origin.y);
}

void CPicView::UpdateRulerMarkers(POINT point) {
  m_horizontalRuler.SetMarker(point);
  m_verticalRuler.SetMarker(point);
}

LRESULT CPicView::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case UWM_IMAGECHANGED:
      // Cleared before the work, so that a picture set meanwhile posts a new message. Cleared
      // afterwards, that picture could go without its layout.
      m_imageChangePosted = false;
      OnImageChanged();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      PositionRulers();
      UpdateScrollExtent();
      return 0;
    case WM_WINDOWPOSCHANGING:
      KeepShape(*reinterpret_cast<WINDOWPOS*>(message.lParam));
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The base class scrolls first, because the rulers take their offsets from the new origin.
      CScrollWnd::OnMessage(message);
      UpdateRulerOffsets();
      return 0;
    case WM_SETCURSOR:
      // Only the client area has cursors of its own. Over the scroll bars the base class decides.
      if (LOWORD(message.lParam) == HTCLIENT && OnSetCursor()) return TRUE;
      break;
    default:
      if (OnMouse(message)) return 0;
  }
  return CScrollWnd::OnMessage(message);
}

void CPicView::OnPaint() {
  const win::PaintDc dc(m_handle);
  const Viewport viewport = CurrentViewport();
  if (!m_image.Paint(dc, viewport.client, viewport.ImageBounds(), m_dispatch)) {
    // Paint returns false when it has drawn no picture, and the part to be repainted is then
    // filled with grey.
    FillRect(dc, &dc.Dirty(), ui::StockBrush(LTGRAY_BRUSH));
  }
  // During a drag the tracker's own rectangle is ahead of m_selection, and setting it here would
  // make the frame jump back.
  if (!m_tracker.IsDragging()) m_tracker.SetRect(viewport.ImageToClient(m_selection));
  m_tracker.Draw(dc);
}

void CPicView::KeepShape(WINDOWPOS& position) const {
  // With SWP_NOSIZE the width and height in the structure are not valid, so there is no shape to
  // fit.
  if (position.flags & SWP_NOSIZE) return;
  const RECT fitted =
      FitShape(ui::RectAt({position.x, position.y}, {position.cx, position.cy}), CurrentViewport().image);
  // The system goes on with the values left in this structure, so the window gets the fitted place
  // without being moved a second time.
  position.x = fitted.left;
  position.y = fitted.top;
  position.cx = ui::Width(fitted);
  position.cy = ui::Height(fitted);
}
