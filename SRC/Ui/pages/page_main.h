// The Main page: image type, resolution, paper, feeder and scan area. It is the front that the rest of the window talks
// to; each group of controls is a part with its own state. Lengths are preview pixels.
#pragma once

#include "pages/area_fields.h"
#include "pages/deferred_error.h"
#include "pages/feeder_options.h"
#include "pages/image_type_list.h"
#include "pages/resolution_list.h"
#include "ui/property_sheet.h"
#include "ui/tool_tip.h"

class CPageMain : public ui::PropertyPage {
 public:
  explicit CPageMain(CDwelDispatch& dispatch);

  // Pulls the rectangle onto the page, in place. An empty one selects the whole area.
  void SetSelection(RECT& selection) { m_area.SetSelection(selection); }
  AreaFrame GetSelectionFrame() const { return m_area.Area().selection; }
  void SetSelectionFrame(const AreaFrame& frame) { m_area.Area().selection = frame; }

  // The area is what the edits show while nothing is selected; the page is their limit.
  RealSize GetAreaSize() const { return m_area.Area().size; }
  void SetAreaSize(RealSize size) { m_area.Area().size = size; }
  RealSize GetPageSize() const { return m_area.Area().page; }
  void SetPageSize(RealSize size) { m_area.Area().page = size; }
  void ResetAreaToPaper() { m_area.ResetAreaToPaper(); }
  void ResetAreaToPage() { SetAreaSize(GetPageSize()); }
  void TakeAreaAsPage() { SetPageSize(GetAreaSize()); }
  void UpdateFrameEdits() const { m_area.UpdateFrameEdits(); }
  void ClearKeepProportion() { m_area.SetKeepProportion(false); }
  RulerUnits Units() const { return m_area.Units(); }

  // Makes the whole paper the manager's frame and the blank preview area.
  void ResetFrameToPage() { m_area.ResetFrameToPage(); }
  // Makes the manager's frame the blank preview area.
  void ComputePreviewSize() { m_area.ComputePreviewSize(); }
  // Marks the frame that the application had chosen, once the window is up.
  void TakeClientFrame() { m_area.TakeClientFrame(); }

  Resolution ChosenResolution() const { return m_resolutions.Chosen(); }
  void RefreshResolutionRange() { m_resolutions.RefreshResolutionRange(); }
  // Gives the manager the chosen resolution in place of the preview's.
  int ApplyScanSettings() const { return m_resolutions.ApplyScanSettings(m_area.Area().outputScale); }

  void ShowStatusTexts() const;
  void ReloadBitmaps() { m_area.ReloadBitmaps(); }
  void PostDeferredError(int stringId, ui::WindowRef controlToFocus);

 protected:
  bool OnInitDialog() override;
  bool OnKillActive() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  void ShowInstalledMemory() const;
  void OnEditCommitted(int id);

  CDwelDispatch& m_dispatch;
  ImageTypeList m_imageTypes{m_dispatch, *this};
  ResolutionList m_resolutions{m_dispatch, *this};
  AreaFields m_area{m_dispatch, *this};
  FeederOptions m_feeder{m_dispatch, *this};
  DeferredError m_error{m_dispatch, *this};
  ui::ToolTip m_toolTip;

  // After an input error the page refuses to be left, once.
  bool m_holdsUser = false;
};
