// The credits scroll on a timer, so the host's messages keep flowing.
#include "frame/about_box.h"

#include <string_view>

#include "frame/frame_ids.h"
#include "ui/drawing.h"

namespace {

constexpr std::string_view kCreditsWord = "CREDITS";
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kRowIntervalMs = 25;
// The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off before
// the comparison.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

char UpperCase(char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; }

}  // namespace

CAboutDlg::CAboutDlg() : Dialog(IDD_ABOUT) {}

LRESULT CAboutDlg::KeyRelay::OnMessage(const ui::Message& message) {
  // The dialog's answer is the button's answer, and the button's own handling is passed over.
  if (message.id == WM_SYSCOMMAND) return Parent().Send(message.id, message.wParam, message.lParam);
  return Window::OnMessage(message);
}

bool CAboutDlg::OnInitDialog() {
  m_okButton.Subclass(Item(IDOK));
  const ui::WindowRef picture = Item(IDC_ABOUT_PICTURE);
  m_pictures.Own(picture);
  // The picture keeps its pixels when the dialog grows with the font.
  const RECT above = {0, 0, ClientRect().right, Item(IDC_ABOUT_VERSION).RectInParent().top};
  picture.Move(ui::CentredIn(above, ui::SizeOf(picture.ScreenRect())));
  return true;
}

LRESULT CAboutDlg::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_SYSCOMMAND:
      // For SC_KEYMENU the lParam holds the letter typed. One that continues the word is
      // swallowed; any other goes on to the dialog, so its Alt shortcuts keep working.
      if ((message.wParam & kSystemCommandMask) == SC_KEYMENU && FollowLetter(UpperCase(message.lParam))) return 0;
      break;
    case WM_TIMER:
      DrawNextRow();
      return 0;
    case WM_SETCURSOR:
      if (!m_credits) break;
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      return TRUE;
    case WM_DESTROY:
      m_pictures.Clear();
      break;
  }
  return Dialog::OnMessage(message);
}

// A C starts the word afresh wherever it comes: after C and R, a second C sets the count to 0 and
// then matches, leaving 1. Any other wrong letter leaves 0. This is enough only because the word
// has no second C.
bool CAboutDlg::FollowLetter(char letter) {
  if (letter == kCreditsWord.front()) m_lettersMatched = 0;
  const bool matches = letter == kCreditsWord[m_lettersMatched];
  m_lettersMatched = matches ? m_lettersMatched + 1 : 0;
  if (m_lettersMatched == kCreditsWord.size()) {
    m_lettersMatched = 0;
    ScrollCredits();
  }
  return matches;
}

void CAboutDlg::ScrollCredits() {
  m_credits = ui::LoadBitmapResource(IDB_CREDITS);
  m_creditsRow = 0;
  const ui::WindowRef picture = Item(IDC_ABOUT_PICTURE);
  const RECT area = picture.ClientRect();
  FillRect(win::WindowDc(picture.Handle()), &area, ui::StockBrush(BLACK_BRUSH));
  // Typing the word again during a scroll starts over from row 0, as a timer with the same window
  // and id replaces the running one.
  SetTimer(m_handle, kScrollTimer, kRowIntervalMs, nullptr);
}

void CAboutDlg::DrawNextRow() {
  const ui::WindowRef picture = Item(IDC_ABOUT_PICTURE);
  const SIZE size = ui::SizeOf(picture.ClientRect());
  // With credits 500 rows high in a picture of 100, the views starting at rows 0 to 399 are drawn,
  // and the next tick ends the scroll. Credits no taller than the picture end on the first tick.
  if (m_creditsRow >= ui::BitmapSize(m_credits.Get()).cy - size.cy) {
    KillTimer(m_handle, kScrollTimer);
    m_credits.Reset();
    picture.Invalidate();
    return;
  }
  const win::WindowDc dc(picture.Handle());
  BitBlt(dc, 0, 0, size.cx, size.cy, ui::BitmapDc(dc, m_credits.Get()), 0, m_creditsRow++, SRCCOPY);
}
