// The form view's window: layout, painting, focus and the way of its commands.
#include "frame/form_view.h"

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "frame/view_decoration.h"
#include "pages/page_main.h"
#include "ui/drawing.h"

namespace {

// Lays out and paints the preview, its rulers and the two buttons, and routes focus, keys and
// commands. OnInitialUpdate creates the preview; until then LayoutView returns at once, so an
// earlier WM_SIZE moves nothing. Commands arrive in OnCommand, which hands whatever is not
// Preview, Scan or the rulers to OnEditCommand. Layout and painting both take the rulers' width
// from RulerBand, so they agree on where the preview stands. While m_previewing is set, the focus
// belongs to the shield and not to a button.
constexpr int kPreviewMargin = 20;
constexpr int kButtonMargin = 10;
constexpr int kPictures[] = {IDB_LOGO, IDB_LOGO_STRIP, IDB_CORNER_TOP_RIGHT, IDB_CORNER_BOTTOM_LEFT,
                             IDB_CORNER_BOTTOM_RIGHT};
constexpr char kRulersSetting[] = "Rulers";
constexpr char kUnitsSetting[] = "Units";

}  // namespace

CDwelView::CDwelView(CDwelDispatch& dispatch)
    : Dialog(IDD_VIEW), m_dispatch(dispatch), m_preview(dispatch), m_shield(dispatch) {}

bool CDwelView::OnInitDialog() {
  SetWindowLongA(m_handle, GWL_ID, IDC_VIEW);
  for (const int picture : kPictures) m_pictures.Own(Item(picture));
  // False tells the dialog manager that it need not set the focus itself.
  return false;
}

void CDwelView::OnInitialUpdate() {
  // This sets the Main page's area back to the paper, so it has to come before TakeClientFrame,
  // whose result it would otherwise overwrite.
  ClearPreview();
  m_preview.CreateIn(*this);

  CMainFrame& frame = m_dispatch.Frame();
  ShowRulers(frame.GetDriverRegDword(kRulersSetting, FALSE) != 0);
  // The Main page has chosen the units already, also for a user who could not store them.
  m_preview.SetRulerUnits(ToRulerUnits(frame.GetDriverRegDword(kUnitsSetting, m_preview.Units())));
  m_dispatch.MainPage().TakeClientFrame();
  m_dispatch.MainPage().UpdateFrameEdits();
  m_dispatch.MainPage().ShowStatusTexts();
  m_toolTip.CreateFor(*this, {IDC_PREVIEW, IDC_SCAN});
  EnablePreviewUnlessFeeding();
}

// Does not store the setting: OnInitialUpdate comes here with the stored value, and only the
// ID_RULERS command writes a new one.
void CDwelView::ShowRulers(bool show) {
  m_rulers = show;
  m_dispatch.Frame().Tools().CheckButton(ID_RULERS, show);
  m_preview.ShowRulers(show);
  LayoutView();
}

int CDwelView::RulerBand() const { return m_rulers ? CRulerWnd::kThickness : 0; }

void CDwelView::LayoutView() {
  if (!m_preview.Exists()) return;
  const RECT client = ClientRect();
  const RECT scanButton = Item(IDC_SCAN).RectInParent();
  m_preview.Move({kPreviewMargin + RulerBand(), scanButton.bottom + kPreviewMargin + RulerBand(),
                  client.right - kPreviewMargin, client.bottom - kPreviewMargin});
  m_preview.PositionRulers();

  // Both buttons move by the distance that the Scan button is off its margin, which keeps the gap
  // between them. In a client area 500 wide with Scan ending at 470, the shift is 500 - 10 - 470 =
  // 20.
  const int shift = client.right - kButtonMargin - scanButton.right;
  for (const ui::WindowRef button : {Item(IDC_PREVIEW), Item(IDC_SCAN)}) {
    button.Move(ui::Shifted(button.RectInParent(), shift, 0));
  }
  m_shield.Reposition();
  PlacePictures();
  RedrawWindow(m_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDwelView::PlacePictures() const {
  const RECT client = ClientRect();
  const auto sizeOf = [this](int id) { return ui::SizeOf(Item(id).ScreenRect()); };
  Item(IDB_LOGO).MoveTo({0, 0});
  Item(IDB_LOGO_STRIP).MoveTo({0, sizeOf(IDB_LOGO).cy});
  Item(IDB_CORNER_TOP_RIGHT).MoveTo({client.right - sizeOf(IDB_CORNER_TOP_RIGHT).cx, 0});
  Item(IDB_CORNER_BOTTOM_LEFT).MoveTo({0, client.bottom - sizeOf(IDB_CORNER_BOTTOM_LEFT).cy});
  const SIZE corner = sizeOf(IDB_CORNER_BOTTOM_RIGHT);
  Item(IDB_CORNER_BOTTOM_RIGHT).MoveTo({client.right - corner.cx, client.bottom - corner.cy});
}

void CDwelView::OnPaint() {
  const win::PaintDc dc(m_handle);
  DrawViewOutline(dc, ClientRect());
  // The rulers lie outside the preview's own rectangle, so the opening grows by their band to the
  // left and top. The square where they meet is filled here; without rulers the band is 0 and the
  // square is empty.
  RECT opening = m_preview.RectInParent();
  opening.left -= RulerBand();
  opening.top -= RulerBand();
  const RECT rulerCorner = ui::RectAt(ui::TopLeft(opening), {RulerBand(), RulerBand()});
  FillRect(dc, &rulerCorner, GetSysColorBrush(COLOR_BTNFACE));
  DrawPreviewMount(dc, opening);
}

void CDwelView::FocusButton(int id) {
  if (id == IDC_PREVIEW || id == IDC_SCAN) {
    // DM_SETDEFID decides which button Enter presses; the styles make the heavy border follow it.
    Send(DM_SETDEFID, id);
    for (const int button : {IDC_PREVIEW, IDC_SCAN}) {
      Item(button).Send(BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
  Item(id).Focus();
}

// A field commits by a posted message when it loses the focus, so the command has to queue up behind that.
void CDwelView::PressButton(int id) {
  if ((id != IDC_PREVIEW && id != IDC_SCAN) || !Item(id).IsEnabled()) return;
  // During a preview the shield keeps the focus, yet the posted command still reaches OnPreview
  // and cancels.
  if (!m_previewing) FocusButton(id);
  Post(WM_COMMAND, id);
}

void CDwelView::EnablePreviewButton(bool enable) const { Item(IDC_PREVIEW).Enable(enable); }

LRESULT CDwelView::GetToolTipText(NMHDR& request) const {
  const int id = ui::ToolTip::ControlOf(request);
  if (id == 0) return FALSE;
  const ui::Prompt prompt = ui::LoadPrompt(id);
  ui::ToolTip::Answer(request, prompt.tip);
  m_dispatch.Frame().SetStatusText(prompt.status);
  return TRUE;
}

LRESULT CDwelView::OnMessage(const ui::Message& message) {
  switch (message.id) {
    case WM_SIZE:
      LayoutView();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(ui::StockBrush(GRAY_BRUSH));
    case WM_SETCURSOR:
      if (!m_dispatch.Frame().IsBusy()) break;
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      // TRUE ends the handling, so that nothing further replaces the wait cursor.
      return TRUE;
    case WM_SETFOCUS:
      if (m_previewing) {
        m_shield.Focus();
      } else {
        FocusButton(Item(IDC_PREVIEW).IsEnabled() ? IDC_PREVIEW : IDC_SCAN);
      }
      return 0;
    case UWM_FOCUSBUTTON:
      // OnScanDone posts this, and another preview may have started before it arrives.
      if (!m_previewing) FocusButton(message.lParam);
      return 0;
    case WM_DESTROY:
      m_pictures.Clear();
      break;
  }
  return Dialog::OnMessage(message);
}

bool CDwelView::OnCommand(int id, int) {
  switch (id) {
    case IDC_PREVIEW:
      OnPreview();
      return true;
    case IDC_SCAN:
      OnScan();
      return true;
    case ID_RULERS:
      ShowRulers(!m_rulers);
      m_dispatch.Frame().SetDriverRegDword(kRulersSetting, m_rulers);
      return true;
    default:
      return OnEditCommand(id);
  }
}

std::optional<LRESULT> CDwelView::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) return GetToolTipText(header);
  return Dialog::OnNotify(header);
}

bool CDwelView::PreTranslate(MSG& message) {
  ToviSheet& sheet = m_dispatch.Sheet();
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && ui::IsKeyDown(VK_CONTROL)) {
    sheet.TabControl().Focus();
    return true;
  }
  // The first to take the message ends the chain, so a mnemonic that the sheet accepts never
  // reaches this dialog.
  return sheet.TranslateKeys(message) || sheet.TakeMnemonic(message) || Dialog::PreTranslate(message);
}
