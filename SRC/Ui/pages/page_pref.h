// The Preferences page. Its one option, text enhancement, is for scans without the window: it is kept off while the
// window is up, where the Image Type list has the say, and handed to the manager when the window closes.
#pragma once

#include "frame/dispatch.h"
#include "ui/property_sheet.h"
#include "ui/tool_tip.h"

class CPagePref : public ui::PropertyPage {
 public:
  explicit CPagePref(CDwelDispatch& dispatch);

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  CDwelDispatch& m_dispatch;
  ui::ToolTip m_toolTip;
};
