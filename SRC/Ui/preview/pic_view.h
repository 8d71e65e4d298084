// The preview: the manager's bitmap stretched to the window and zoomed, the marked scan area on it, and the rulers
// beside it. The selection is kept in preview pixels, so it survives every change of size and zoom.
#pragma once

#include <atomic>

#include "frame/dispatch.h"
#include "logic/preview_units.h"
#include "logic/scroll_window.h"
#include "logic/viewport.h"
#include "preview/crop_tracker.h"
#include "preview/preview_image.h"
#include "preview/ruler.h"

class CPicView : public CScrollWnd {
 public:
  // Where the size of the blank area comes from when the bitmap is dropped.
  enum class BlankArea { Paper, Frame };

  explicit CPicView(CDwelDispatch& dispatch);

  // Makes the window and its rulers.
  void CreateIn(ui::WindowRef view);

  // Takes the manager's bitmap, or null. Any thread may call; it waits for nothing but a paint in progress.
  void SetPreviewImage(const BITMAPINFOHEADER* bitmap);
  void DropPreviewImage(BlankArea area);
  bool HasImage() const { return m_image.Size().has_value(); }
  // In preview pixels: the bitmap's size while one is shown, else the blank area's, which the Main page sets.
  SIZE PreviewSize() const { return m_size; }
  void SetBlankSize(SIZE size) { m_size = size; }

  double Zoom() const { return m_zoom; }
  void SetZoom(double zoom);

  // The crop rectangle in preview pixels. Setting it repaints, and does not tell the Main page.
  const RECT& CropRect() const { return m_selection; }
  void SetCropRect(const RECT& selection);
  // These four do tell the Main page.
  void ClearSelectionRect();
  void RotateSelectionLeft();
  void RotateSelectionRight();
  void MirrorSelection();
  // Gives up a drag of the crop frame and keeps the selection as it was. False when there is none.
  bool AbandonCrop();

  // Locks the shape of the selection, or of the paper when nothing is selected.
  void SetAspectLock(bool lock);
  // Width / height; 0 while not locked.
  double AspectRatio() const { return m_tracker.Ratio(); }

  RulerUnits Units() const { return m_horizontalRuler.Units(); }
  void SetRulerUnits(RulerUnits units);
  void SetRulerResolution(int xDpi, int yDpi);
  int XResolution() const { return m_horizontalRuler.Resolution(); }
  int YResolution() const { return m_verticalRuler.Resolution(); }
  void ShowRulers(bool show) const;
  void PositionRulers() const;
  void UpdateRulerScale();

 protected:
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  void CreateRulers(ui::WindowRef view);
  void OnImageChanged();
  Viewport CurrentViewport() const;
  void UpdateScrollExtent();
  void UpdateRulerOffsets();
  void UpdateRulerMarkers(POINT point);
  void Select(RECT selection);
  void FollowImage(RECT (*change)(const RECT&, SIZE));

  void OnPaint();
  void KeepShape(WINDOWPOS& position) const;

  // The mouse: pic_view_mouse.cpp.
  bool OnMouse(const ui::Message& message);
  bool OnSetCursor() const;
  void OnLeftButtonDown(POINT point);
  void OnMouseMove(POINT point);
  void ZoomAround(POINT point, double zoom);
  void DragImage(POINT point);
  int GreyLevelAt(POINT point) const;
  void BeginCrop(POINT point);
  void TrackCrop(POINT point);
  void FinishCrop(POINT point);
  void CommitSelection(const RECT& selection);
  void ReportSelection(RECT selection) const;
  void InvalidateTracker() const;

  CDwelDispatch& m_dispatch;
  PreviewImage m_image;
  CCropTracker m_tracker;
  CRulerWnd m_verticalRuler;
  CRulerWnd m_horizontalRuler;

  double m_zoom = 1.0;
  RECT m_selection = {};
  POINT m_dragPoint = {};
  SIZE m_size = {850, 1150};
  SIZE m_laidOutSize = {};
  bool m_resizing = false;
  const bool m_swappedButtons;
  std::atomic<bool> m_imageChangePosted = false;
};
