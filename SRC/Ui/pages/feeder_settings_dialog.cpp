/*
 * Lets the user choose how the original lies in the feeder and, if it is two-sided, its binding
 * edge, and writes both to the driver on OK. The feeder, the leading edge and the duplex state are
 * read once in the constructor and stay fixed while the dialog is open. The chosen orientation
 * decides which pair of binding pictures is painted, and also which binding button stands for 1.
 */
#include "pages/feeder_settings_dialog.h"

#include "frame/frame_ids.h"
#include "pages/page_ids.h"
#include "ui/controls.h"
#include "ui/drawing.h"
#include "win/gdi.h"
#include "win/module.h"

namespace {

// For a simple feeder the caption comes from opposite, while the stored value and the icon still
// follow orientation. The FEED_BOTTOM button then carries the name of FEED_TOP but writes
// FEED_BOTTOM.
struct OrientationChoice {
  FeedOrientation orientation;
  FeedOrientation opposite;
  int button;
  int iconPlace;
};

constexpr OrientationChoice kChoices[] = {
    {FEED_BOTTOM, FEED_TOP, IDC_FEED_BOTTOM, IDC_FEED_BOTTOM_PLACE},
    {FEED_TOP, FEED_BOTTOM, IDC_FEED_TOP, IDC_FEED_TOP_PLACE},
    {FEED_LEFT, FEED_RIGHT, IDC_FEED_LEFT, IDC_FEED_LEFT_PLACE},
    {FEED_RIGHT, FEED_LEFT, IDC_FEED_RIGHT, IDC_FEED_RIGHT_PLACE},
};

struct BindingPicture {
  int bitmap;
  int greyedBitmap;
  int place;
};

constexpr BindingPicture kWideOriginal[] = {
    {IDB_WIDE_LONG_EDGE, IDB_WIDE_LONG_EDGE_GREYED, IDC_WIDE_LONG_EDGE_PLACE},
    {IDB_WIDE_SHORT_EDGE, IDB_WIDE_SHORT_EDGE_GREYED, IDC_WIDE_SHORT_EDGE_PLACE},
};
constexpr BindingPicture kTallOriginal[] = {
    {IDB_TALL_LONG_EDGE, IDB_TALL_LONG_EDGE_GREYED, IDC_TALL_LONG_EDGE_PLACE},
    {IDB_TALL_SHORT_EDGE, IDB_TALL_SHORT_EDGE_GREYED, IDC_TALL_SHORT_EDGE_PLACE},
};

constexpr COLORREF kTransparent = RGB(255, 0, 255);

constexpr bool IsPortrait(uint32_t orientation) { return orientation == FEED_BOTTOM || orientation == FEED_TOP; }

// The button that stands for a binding of 1; the other one stands for 0.
constexpr int TurningBindingButton(bool portrait) { return portrait ? IDC_BIND_SHORT_EDGE : IDC_BIND_LONG_EDGE; }

}  // namespace

CFeederSettingsDlg::CFeederSettingsDlg(CDwelDispatch& dispatch)
    : Dialog(IDD_FEEDER_SETTINGS),
      m_dispatch(dispatch),
      m_feeder(Feeder::Of(dispatch)),
      m_longEdgeFirst(FeedsLongEdgeFirst(dispatch)),
      m_twoSided(dispatch.ReadBackCapability(XCAP_DUPLEX) != 0) {}

bool CFeederSettingsDlg::OnInitDialog() {
  m_bitmaps.Set(Item(IDB_FEEDER), IDB_FEEDER);
  const uint32_t orientation = m_dispatch.ReadBackCapability(XCAP_FEEDORIENTATION);
  // Must be set before InitializeBinding, which uses it to tell which button stands for 1.
  m_portrait = IsPortrait(orientation);
  if (m_twoSided) InitializeBinding();

  for (const OrientationChoice& choice : kChoices) {
    const auto button = Item<ui::Button>(choice.button);
    button.SetText(win::LoadText(IDS_FEED_NAMES + (m_feeder.IsSimple() ? choice.opposite : choice.orientation)));
    button.SetChecked(choice.orientation == orientation);
  }
  return true;
}

void CFeederSettingsDlg::InitializeBinding() {
  const bool turning = m_dispatch.ReadBackCapability(XCAP_BINDING) != 0;
  Item(IDC_BINDING_LABEL).Enable();
  for (const int id : {IDC_BIND_LONG_EDGE, IDC_BIND_SHORT_EDGE}) {
    Item(id).Enable();
    // In portrait with a binding of 1, the short-edge button gives true == true and is checked,
    // and the long-edge button gives false == true and is cleared. A binding of 0 reverses both.
    Item<ui::Button>(id).SetChecked((id == TurningBindingButton(m_portrait)) == turning);
  }
}

LRESULT CFeederSettingsDlg::OnMessage(const ui::Message& message) {
  if (message.id == WM_PAINT) {
    const win::PaintDc dc(Handle());
    PaintOrientations(dc);
    PaintBindings(dc);
    return 0;
  }
  if (message.id == WM_DESTROY) m_bitmaps.Clear();
  return Dialog::OnMessage(message);
}

bool CFeederSettingsDlg::OnCommand(int id, int code) {
  if (std::ranges::count(kChoices, id, &OrientationChoice::button) != 0) OnOrientationClick();
  if (id == ID_HELP) m_dispatch.ShowHelp();
  // Stored before the base class acts on OK, while the buttons can still be read.
  if (id == IDOK) StoreFeederSettings();
  return Dialog::OnCommand(id, code);
}

uint32_t CFeederSettingsDlg::CheckedOrientation() const {
  for (const OrientationChoice& choice : kChoices) {
    if (Item<ui::Button>(choice.button).IsChecked()) return choice.orientation;
  }
  // Reached when no button is checked, as after the driver reported an orientation that is not in
  // kChoices.
  return FEED_BOTTOM;
}

void CFeederSettingsDlg::OnOrientationClick() {
  const bool portrait = IsPortrait(CheckedOrientation());
  // Going from bottom to top, or from left to right, leaves the binding pictures as they are, so
  // nothing is repainted.
  if (std::exchange(m_portrait, portrait) == portrait) return;
  Invalidate(Item(IDC_BINDING_AREA).RectInParent());
  Update();
}

void CFeederSettingsDlg::StoreFeederSettings() const {
  const uint32_t orientation = CheckedOrientation();
  m_dispatch.Write(XCAP_FEEDORIENTATION, orientation);
  // The meaning follows the orientation being stored: a checked long-edge button writes 1 with
  // Left but 0 with Bottom. A one-sided original gets 0.
  m_dispatch.Write(XCAP_BINDING,
                   m_twoSided && Item<ui::Button>(TurningBindingButton(IsPortrait(orientation))).IsChecked());
}

// A model whose every feeder turns sheets shows their pictures even when none is fitted.
void CFeederSettingsDlg::PaintOrientations(HDC dc) const {
  if (!m_feeder.IsFitted() && !m_feeder.AdfTurnsSheets()) return;
  for (const OrientationChoice& choice : kChoices) {
    const RECT place = Item(choice.iconPlace).RectInParent();
    DrawIcon(dc, place.left, place.top, ui::LoadIconResource(m_feeder.IconId(choice.orientation, m_longEdgeFirst)));
  }
}

// An original whose top or bottom is the paper's long edge is a wide one.
void CFeederSettingsDlg::PaintBindings(HDC dc) const {
  // Long edge first with Bottom, or short edge first with Left, is wide; long edge first with Left
  // is tall. Both tables need the same number of rows, or this expression is no longer an array
  // that the loop can walk.
  for (const BindingPicture& picture : m_longEdgeFirst == m_portrait ? kWideOriginal : kTallOriginal) {
    ui::DrawMaskedBitmap(dc, m_twoSided ? picture.bitmap : picture.greyedBitmap,
                         ui::TopLeft(Item(picture.place).RectInParent()), kTransparent);
  }
}
