// A Scanner page: a frame around one of the device's own settings dialogs, which another library makes.
#pragma once

#include "frame/dispatch.h"
#include "ui/property_sheet.h"

class CPageScan : public ui::PropertyPage {
 public:
  explicit CPageScan(CDwelDispatch& dispatch);

  // The page's place in the driver's list of tab names. To be called before the page is added.
  void SetTab(int index);

  // Null when the device has no dialog for this tab.
  HWND DeviceDialog() const { return m_deviceDialog.Handle(); }
  // Lets the device's dialog move the focus as the Tab key should.
  void PassTabFocus(HWND tabControl) const;
  // For a device's dialog that wants to know the scanning window. Ours does not.
  void PassFrameWindow() const;

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;

 private:
  CDwelDispatch& m_dispatch;
  int m_tab = 0;
  ui::WindowRef m_deviceDialog;
};
