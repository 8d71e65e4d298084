// The column of property pages: Main, Adjust (for grey and colour), Preferences (for one model) and a Scanner page for
// each of the driver's tabs.
#pragma once

#include <memory>
#include <vector>

#include "frame/dispatch.h"
#include "ui/property_sheet.h"

class CPagePref;
class CPageScan;

class ToviSheet : public ui::PageSheet {
 public:
  explicit ToviSheet(CDwelDispatch& dispatch);
  ~ToviSheet() override;

  CPageMain& MainPage() const { return *m_mainPage; }
  CPageTone& TonePage() const { return *m_tonePage; }

  void HideTonePage();
  void ShowTonePage();
  void ReloadBitmaps();

  int DockedWidth() const;
  // True when the key was one of the window's accelerators.
  bool TranslateKeys(MSG& message) const;
  // Lets the active page answer an Alt-letter that was typed outside the sheet.
  bool TakeMnemonic(MSG message);

 protected:
  void OnInitSheet() override;
  bool OnCommand(int id, int code) override;
  bool PreTranslate(MSG& message) override;

 private:
  bool PassToDeviceDialog(MSG& message) const;

  CDwelDispatch& m_dispatch;
  std::unique_ptr<CPageMain> m_mainPage;
  std::unique_ptr<CPageTone> m_tonePage;
  std::unique_ptr<CPagePref> m_preferencesPage;
  std::vector<std::unique_ptr<CPageScan>> m_scannerPages;
  HACCEL m_keys;
};
