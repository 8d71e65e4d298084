// The left of the scanning window: the Preview and Scan buttons and the preview with its rulers. It turns the buttons
// and the toolbar's commands into capability settings and calls of the manager. form_view.cpp has the window and its
// layout, form_view_scan.cpp previewing and scanning, form_view_edit.cpp the edits of the preview.
#pragma once

#include <optional>

#include "frame/dispatch.h"
#include "frame/shield.h"
#include "preview/pic_view.h"
#include "ui/dialog.h"
#include "ui/resources.h"
#include "ui/tool_tip.h"

class CDwelView : public ui::Dialog {
 public:
  explicit CDwelView(CDwelDispatch& dispatch);

  CPicView& Preview() { return m_preview; }

  void OnInitialUpdate();
  void LayoutView();

  // Starts a preview, or cancels the preview or scan that is running.
  void OnPreview();
  void OnScan();
  void OnScanDone();
  // The Cancel button, Esc and Enter during a preview.
  void OnCancel();
  // Presses Preview or Scan for an accelerator, after the field being typed in has been committed.
  void PressButton(int id);
  bool IsPreviewing() const { return m_previewing; }
  // From the start of a preview or scan until OnScanDone.
  bool IsScanUnderway() const { return !m_frameSync; }
  // Preview and Scan do nothing while a page has an error message on its way.
  void SetBlocked(bool blocked) { m_blocked = blocked; }
  void EnablePreviewButton(bool enable) const;

  // In millimetres, in the preview's orientation.
  IopFrame GetScanFrame() const;
  // Brings the manager's frame into line with the marked area.
  void SynchronizeFrame() const;
  void UsePreviewResolution();
  // Leaves nothing of the preview in the manager for a scan without the window.
  void DropPreviewState();

  void OnInvert();
  void OnMirror();
  void ClearSelection();
  // Also switches mirror and invert off when a preview was shown.
  void ClearPreview();
  void ClearPreviewKeepFlags();

  // Answers TTN_NEEDTEXTA for any control, and shows the control's prompt in the status bar.
  LRESULT GetToolTipText(NMHDR& request) const;
  void EnableToolTips(bool enable) const { m_toolTip.Activate(enable); }

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;
  bool PreTranslate(MSG& message) override;

 private:
  enum class Turn { Left, Right };

  void PlacePictures() const;
  void OnPaint();
  void FocusButton(int id);
  void ShowRulers(bool show);
  int RulerBand() const;

  void StartPreview();
  void CancelPreview();
  void TakeStartResult(int result, bool finalScan);
  void PutBackScanSettings() const;
  void EnablePreviewUnlessFeeding() const;
  // A preview shows its progress on the preview itself, so the driver's dialog is off while one runs.
  void ShowDriverProgress(bool shown) const;

  bool OnEditCommand(int id);
  void ToggleFlag(CapOf<uint32_t> capability);
  void RefreshPreview() const;
  void Rotate(Turn turn);
  void ResetPreview(bool mirror, bool invert);
  void ShowFlags() const;
  void ReturnToCropTool() const;

  CDwelDispatch& m_dispatch;
  CPicView m_preview;
  CShieldWnd m_shield;
  ui::ToolTip m_toolTip;
  ui::ControlBitmaps m_pictures;

  bool m_rulers = false;
  bool m_blocked = false;
  bool m_previewing = false;
  bool m_frameSync = true;
  // The manager's frame is relative to a preview, even to one that was cancelled before it showed anything.
  bool m_previewed = false;
  // The preview's resolution has stood in for the user's.
  bool m_resolutionLent = false;
};
