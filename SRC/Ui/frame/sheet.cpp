// Which pages the sheet has, and the way of the keys through it.
#include "frame/sheet.h"

#include "frame/form_view.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "morlet/model_traits.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "pages/page_pref.h"
#include "pages/page_scan.h"
#include "tone/page_tone.h"
#include "ui/controls.h"
#include "win/module.h"

namespace {

constexpr int kWidthInDialogUnits = 190;
constexpr int kTonePageIndex = 1;
constexpr int kFromAccelerator = 1;

bool IsTabKey(const MSG& message) { return message.message == WM_KEYDOWN && message.wParam == VK_TAB; }

bool HasOpenList(ui::WindowRef control) {
  return control.Send(CB_GETDROPPEDSTATE) || control.Parent().Send(CB_GETDROPPEDSTATE);
}

}  // namespace

ToviSheet::ToviSheet(CDwelDispatch& dispatch)
    : PageSheet(IDD_SHEET),
      m_dispatch(dispatch),
      m_mainPage(std::make_unique<CPageMain>(dispatch)),
      m_tonePage(std::make_unique<CPageTone>(dispatch)),
      m_preferencesPage(std::make_unique<CPagePref>(dispatch)),
      m_keys(LoadAcceleratorsA(win::ThisModule(), MAKEINTRESOURCEA(IDR_SHEET_KEYS))) {
  AddPage(*m_mainPage);
  AddPage(*m_tonePage);
  if (TraitsOfModel(dispatch.AskDevice(DRVCTL_GETMODEL)).hasPreferencesPage) AddPage(*m_preferencesPage);
}

ToviSheet::~ToviSheet() { DestroyAcceleratorTable(m_keys); }

// Every page is shown once, so that its window exists and its settings are in force from the start.
void ToviSheet::OnInitSheet() {
  ScannerInterface* const scanner = m_dispatch.Scanner();
  char** const tabNames = scanner ? scanner->GetDeviceTabNames() : nullptr;
  for (int tab = 0; tabNames && tabNames[tab]; ++tab) {
    CPageScan& page = *m_scannerPages.emplace_back(std::make_unique<CPageScan>(m_dispatch));
    page.SetTab(tab);
    AddPage(page);
  }
  for (int index = 1; index < PageCount(); ++index) SetActivePage(index);
  SetActivePage(0);
}

void ToviSheet::HideTonePage() { RemovePage(*m_tonePage); }

// A new window of the page sends its curves. Made at the first visit, it would change the scan by being looked at.
void ToviSheet::ShowTonePage() {
  if (IndexOf(*m_tonePage) != kNoPage) return;
  InsertPage(kTonePageIndex, *m_tonePage);
  PreparePage(*m_tonePage);
}

void ToviSheet::ReloadBitmaps() {
  m_mainPage->ReloadBitmaps();
  m_tonePage->ReloadToneBitmaps();
  m_preferencesPage->Send(WM_SYSCOLORCHANGE);
}

int ToviSheet::DockedWidth() const { return MapUnits({0, 0, kWidthInDialogUnits, 0}).right; }

bool ToviSheet::OnCommand(int id, int code) {
  switch (id) {
    case IDC_PREVIEW:
    case IDC_SCAN:
      if (code == kFromAccelerator) {
        m_dispatch.View().PressButton(id);
      } else {
        m_dispatch.View().Send(WM_COMMAND, id);
      }
      return true;
    case ID_ESCAPE:
    case ID_HELP:
      m_dispatch.Frame().Send(WM_COMMAND, id);
      return true;
    default:
      return false;
  }
}

bool ToviSheet::TranslateKeys(MSG& message) const {
  const bool closesList = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && HasOpenList(message.hwnd);
  return !closesList && TranslateAcceleratorA(m_handle, m_keys, &message);
}

bool ToviSheet::TakeMnemonic(MSG message) {
  // Alt+Space opens the system menu.
  if (message.message != WM_SYSCHAR || message.wParam == VK_SPACE) return false;
  TabControl().Focus();
  message.hwnd = TabControl().Handle();
  return PreTranslate(message);
}

bool ToviSheet::PreTranslate(MSG& message) {
  if (TranslateKeys(message)) return true;
  if (IsTabKey(message) && ui::IsKeyDown(VK_CONTROL)) {
    const bool feeding = m_mainPage->Item<ui::Button>(IDC_USE_FEEDER).IsChecked();
    m_dispatch.View().Post(UWM_FOCUSBUTTON, 0, feeding ? IDC_SCAN : IDC_PREVIEW);
    return true;
  }
  return PassToDeviceDialog(message) || PageSheet::PreTranslate(message);
}

// The device's dialog is a dialog of its own inside a Scanner page, and finds its own way from control to control.
bool ToviSheet::PassToDeviceDialog(MSG& message) const {
  const auto page = std::ranges::find(m_scannerPages, ActivePage(), &std::unique_ptr<CPageScan>::get);
  if (page == m_scannerPages.end() || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND dialog = (*page)->DeviceDialog();
  if (!dialog) return false;

  const bool altOnTabs = message.message == WM_SYSCHAR && TabControl().HasFocus();
  if (altOnTabs || IsTabKey(message)) (*page)->PassTabFocus(TabControl().Handle());
  return IsDialogMessageA(dialog, &message);
}
