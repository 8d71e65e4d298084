/*
 * Routes what happens on the page to the part that owns it. Commands are offered to the parts in
 * turn until one claims them, and a committed edit goes to the scan area or, for the gamma field,
 * to the tone page. Errors and the custom resolution dialog come back as posted messages and are
 * run from OnMessage. PostDeferredError also sets m_holdsUser, which OnKillActive reads to decide
 * whether the page may be left.
 */
#include "pages/page_main.h"

#include <commctrl.h>

#include "frame/form_view.h"
#include "frame/frame_ids.h"
#include "frame/messages.h"
#include "pages/page_ids.h"
#include "tone/page_tone.h"
#include "tone/tone_ids.h"
#include "win/gdi.h"
#include "win/module.h"

CPageMain::CPageMain(CDwelDispatch& dispatch) : PropertyPage(IDD_PAGE_MAIN), m_dispatch(dispatch) {}

bool CPageMain::OnInitDialog() {
  m_area.Initialize();
  m_imageTypes.Initialize();
  m_resolutions.Initialize();
  m_feeder.Initialize();
  ShowInstalledMemory();
  m_toolTip.CreateFor(
      *this, {IDC_IMAGE_TYPE, IDC_RESOLUTION, IDC_PAPER_SIZE, IDC_MIRROR, IDC_INVERT, IDC_USE_FEEDER, IDC_ALL_PAGES,
              IDC_PAGES_TO_SCAN, IDC_PAGE_COUNT, IDC_ADJUST_ORIENTATION, IDC_TWO_SIDED, IDC_FEEDER_SETTINGS,
              IDC_START_X, IDC_START_Y, IDC_AREA_WIDTH, IDC_AREA_HEIGHT, IDC_KEEP_PROPORTION, IDC_UNITS});
  return true;
}

void CPageMain::ShowInstalledMemory() const {
  constexpr uint32_t kKilobyte = 1024;
  // Whole kilobytes, rounded down: 1048576 bytes show as 1024, and 1535 as 1.
  const uint32_t kilobytes = m_dispatch.AskDevice(DRVCTL_GETDEVICEMEMORY) / kKilobyte;
  Item(IDC_MEMORY_INSTALLED).SetText(std::to_string(kilobytes) + win::LoadText(IDS_KILOBYTES));
}

void CPageMain::ShowStatusTexts() const {
  m_imageTypes.ShowStatus();
  m_resolutions.ShowResolutionStatus();
}

void CPageMain::PostDeferredError(int stringId, ui::WindowRef controlToFocus) {
  m_error.Post(win::LoadText(stringId), controlToFocus);
  m_holdsUser = true;
}

// Taking the focus away makes the field that has it commit its text, and find what is wrong with it.
bool CPageMain::OnKillActive() {
  const WindowRef focus = Focused();
  if (focus.Exists()) Item(IDC_IMAGE_TYPE).Focus();
  // Reading the flag also clears it, so one error holds the page once. After a refusal the focus
  // is not put back here, because the posted error was given its own control to focus.
  if (std::exchange(m_holdsUser, false)) return false;
  focus.Focus();
  return true;
}

LRESULT CPageMain::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case UWM_EDITCOMMIT:
      // A wParam of 0 names no control, so the one that has the focus when the message is handled
      // is taken.
      OnEditCommitted(message.wParam != 0 ? static_cast<int>(message.wParam) : Focused().Id());
      return 0;
    case UWM_DEFERREDERROR:
      m_error.Show(message);
      return 0;
    case UWM_CUSTOMRESOLUTIONS:
      m_resolutions.RunCustomDialog();
      return 0;
    case WM_PAINT:
      m_feeder.PaintOrientationIcon(win::PaintDc(Handle()));
      return 0;
    case WM_DESTROY:
      m_feeder.OnClose();
      m_area.ReleaseBitmaps();
      break;
  }
  return PropertyPage::OnMessage(message);
}

void CPageMain::OnEditCommitted(int id) {
  if (id == IDC_GAMMA_EDIT) {
    m_dispatch.TonePage().CommitGammaText();
  } else {
    m_area.Commit(id);
  }
}

bool CPageMain::OnCommand(int id, int code) {
  if (id == IDC_MIRROR && code == BN_CLICKED) {
    m_dispatch.View().OnMirror();
  } else if (id == IDC_INVERT && code == BN_CLICKED) {
    m_dispatch.View().OnInvert();
  } else {
    // The first part that returns true ends the search. The resolution list claims every
    // notification of its box, even those it does nothing for.
    return m_imageTypes.OnCommand(id, code) || m_resolutions.OnCommand(id, code) || m_area.OnCommand(id, code) ||
           m_feeder.OnCommand(id, code);
  }
  return true;
}

std::optional<LRESULT> CPageMain::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) return m_dispatch.View().GetToolTipText(header);
  return PropertyPage::OnNotify(header);
}
