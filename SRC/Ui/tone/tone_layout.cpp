// The tables of pictures and modes, and the pixel work on the template.
#include "tone/tone_layout.h"

#include <algorithm>
#include <span>

#include "pages/picture_button.h"
#include "tone/hist_ctrls.h"
#include "tone/tone_ids.h"
#include "ui/controls.h"
#include "ui/drawing.h"
#include "win/text.h"

namespace {

// InsideFrame takes this off each side of the curve area, so the windows created there leave the
// frame visible: an area 160 wide leaves 156 for them.
constexpr int kFrameWidth = 2;
constexpr int kStripHeight = 11;

struct Picture {
  int control;
  int bitmap;
};

constexpr Picture kPictures[] = {
    {IDC_MODE_BRIGHTNESS, IDB_MODE_BRIGHTNESS},
    {IDC_MODE_GAMMA, IDB_MODE_GAMMA},
    {IDC_CONTRAST_LOW, IDB_CONTRAST_LOW},
    {IDC_CONTRAST_HIGH, IDB_CONTRAST_HIGH},
    {IDC_BRIGHTNESS_LOW, IDB_BRIGHTNESS_LOW},
    {IDC_BRIGHTNESS_HIGH, IDB_BRIGHTNESS_HIGH},
    {IDC_GAMMA_LOW, IDB_GAMMA_LOW},
    {IDC_GAMMA_HIGH, IDB_GAMMA_HIGH},
    {IDC_PICK_BLACK, IDB_PICK_BLACK},
    {IDC_PICK_MID, IDB_PICK_MID},
    {IDC_PICK_WHITE, IDB_PICK_WHITE},
};

// A picture centred on a point of the curve area's edge. The values run from 0 to 2: across 1,
// down 2 is the middle of the bottom edge, and 0, 2 is the bottom left corner.
struct AxisMark {
  Picture picture;
  // From the area's top left corner, in halves of its side.
  int across;
  int down;
};

// Both axes run from black at the origin, bottom left, through gray to white, so input grows to
// the right and output upwards.
constexpr AxisMark kAxisMarks[] = {
    {{IDC_AXIS_TOP, IDB_AXIS_WHITE}, 0, 0},    {{IDC_AXIS_LEFT_MIDDLE, IDB_AXIS_GRAY}, 0, 1},
    {{IDC_AXIS_ORIGIN, IDB_AXIS_BLACK}, 0, 2}, {{IDC_AXIS_BOTTOM_MIDDLE, IDB_AXIS_GRAY}, 1, 2},
    {{IDC_AXIS_RIGHT, IDB_AXIS_WHITE}, 2, 2},
};

// These lists may share controls: the curve display is in four of them and the defaults button in
// four. ShowModeControls relies on a control being listed under each mode that shows it.
constexpr int kBrightnessControls[] = {
    IDC_CONTRAST,   IDC_CONTRAST_LABEL,   IDC_CONTRAST_LOW,   IDC_CONTRAST_HIGH,   IDC_CURVE_DISPLAY,
    IDC_BRIGHTNESS, IDC_BRIGHTNESS_LABEL, IDC_BRIGHTNESS_LOW, IDC_BRIGHTNESS_HIGH, IDC_TONE_DEFAULTS};
constexpr int kGammaControls[] = {IDC_GAMMA,      IDC_GAMMA_LABEL,   IDC_GAMMA_LOW,    IDC_GAMMA_HIGH,
                                  IDC_GAMMA_EDIT, IDC_CURVE_DISPLAY, IDC_TONE_DEFAULTS};
constexpr int kAutoControls[] = {IDC_CURVE_DISPLAY};
constexpr int kHistogramControls[] = {IDC_BLACK_EDIT, IDC_BLACK_LABEL,   IDC_PICK_BLACK,   IDC_MID_EDIT,
                                      IDC_MID_LABEL,  IDC_PICK_MID,      IDC_WHITE_EDIT,   IDC_WHITE_LABEL,
                                      IDC_PICK_WHITE, IDC_CURVE_DISPLAY, IDC_MARKER_STRIP, IDC_TONE_LOAD,
                                      IDC_TONE_SAVE,  IDC_TONE_DEFAULTS};
constexpr int kCurvesControls[] = {IDC_PRESET,    IDC_PRESET_LABEL, IDC_CURVE_EDITOR,
                                   IDC_TONE_LOAD, IDC_TONE_SAVE,    IDC_TONE_DEFAULTS};

struct ModeLook {
  int button;
  int title;
  std::span<const int> controls;
};

// One row for each mode. ShowModeControls uses the row it finds without a test, so a new mode
// needs its row here before its button's id is passed there.
constexpr ModeLook kModeLooks[] = {
    {IDC_MODE_BRIGHTNESS, IDS_MODE_BRIGHTNESS, kBrightnessControls},
    {IDC_MODE_GAMMA, IDS_MODE_GAMMA, kGammaControls},
    {IDC_MODE_AUTO, IDS_MODE_AUTO, kAutoControls},
    {IDC_MODE_HISTOGRAM, IDS_MODE_HISTOGRAM, kHistogramControls},
    {IDC_MODE_CURVES, IDS_MODE_CURVES, kCurvesControls},
};

RECT CurveArea(ui::WindowRef page) { return page.Item(IDC_CURVE_AREA).RectInParent(); }

RECT CentredOn(POINT centre, SIZE size) { return ui::RectAt({centre.x - size.cx / 2, centre.y - size.cy / 2}, size); }

ui::WindowSpec ChildSpec(ui::WindowRef page, const char* name, int id, const RECT& rect) {
  return {.name = name, .style = WS_CHILD | WS_CLIPSIBLINGS, .rect = rect, .parent = page, .id = id};
}

// Reads where the curve area is now, so ArrangeTonePage must have made it square before the
// windows inside it are specified.
RECT InsideFrame(ui::WindowRef page) { return ui::Inflated(CurveArea(page), -kFrameWidth, -kFrameWidth); }

// The dialog's own font may be a raster font, which cannot be turned.
win::Font UpwardsFont(HFONT dialogFont) {
  // In tenths of a degree, as LOGFONT counts, anticlockwise from the horizontal: the text reads
  // from bottom to top.
  constexpr int kQuarterTurn = 900;
  // Only the height and the character set of the dialog's font are used, with the face name in the
  // Japanese case.
  LOGFONTA dialog{};
  GetObjectA(dialogFont, sizeof dialog, &dialog);
  LOGFONTA font{};
  font.lfHeight = dialog.lfHeight;
  // GDI's compatible graphics mode needs both angles to be equal.
  font.lfEscapement = font.lfOrientation = kQuarterTurn;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfClipPrecision = CLIP_LH_ANGLES;
  // Arial has no Japanese glyphs, so a Shift-JIS dialog keeps its own face.
  win::CopyText(font.lfFaceName, dialog.lfCharSet == SHIFTJIS_CHARSET ? dialog.lfFaceName : "Arial");
  return win::Font(CreateFontIndirectA(&font));
}

}  // namespace

void SetToneBitmaps(ui::WindowRef page, ui::ControlBitmaps& bitmaps) {
  for (const Picture& picture : kPictures) bitmaps.Set(page.Item(picture.control), picture.bitmap);
  for (const AxisMark& mark : kAxisMarks) bitmaps.Set(page.Item(mark.picture.control), mark.picture.bitmap);
}

void ArrangeTonePage(ui::WindowRef page) {
  const RECT given = CurveArea(page);
  // The shorter side decides and the centre stays. An area from 10 to 210 across and 20 to 180
  // down gives side 160 and centre 110, 100, hence a square from 30 to 190 across and 20 to 180
  // down.
  const int side = std::min(ui::Width(given), ui::Height(given));
  const RECT area = CentredOn({(given.left + given.right) / 2, (given.top + given.bottom) / 2}, {side, side});
  page.Item(IDC_CURVE_AREA).Move(area);
  for (const AxisMark& mark : kAxisMarks) {
    const ui::WindowRef control = page.Item(mark.picture.control);
    // Side less one, because the last pixel lies inside the rectangle. With side 160, across 2
    // gives left + 159, the last column, and across 1 gives left + 79.
    const POINT centre{area.left + (side - 1) * mark.across / 2, area.top + (side - 1) * mark.down / 2};
    control.Move(CentredOn(centre, ui::SizeOf(control.ClientRect())));
  }

  for (const int id : {IDC_MODE_BRIGHTNESS, IDC_PICK_BLACK, IDC_PICK_MID, IDC_PICK_WHITE}) {
    SizePictureButton(page.Item(id));
  }
  // Measured only after the loop has sized the button, since the Gamma button starts at its right
  // edge.
  const RECT firstButton = page.Item(IDC_MODE_BRIGHTNESS).RectInParent();
  PlacePictureButton(page.Item(IDC_MODE_GAMMA), {firstButton.right, firstButton.top});
}

ui::WindowSpec CurveEditorSpec(ui::WindowRef page) {
  return ChildSpec(page, "CurveWnd", IDC_CURVE_EDITOR, InsideFrame(page));
}

ui::WindowSpec CurveDisplaySpec(ui::WindowRef page) {
  return ChildSpec(page, "GammaWnd", IDC_CURVE_DISPLAY, InsideFrame(page));
}

ui::WindowSpec MarkerStripSpec(ui::WindowRef page) {
  // Widens the strip by the overhang on both sides, so that a marker at either end of the scale
  // has room, and moves it down by the frame's width. With the area's bottom at 180 the strip runs
  // from 182 to 193.
  const RECT area = ui::Inflated(CurveArea(page), CHistCtrls::kOverhang, kFrameWidth);
  return ChildSpec(page, "HistCtrls", IDC_MARKER_STRIP,
                   {area.left, area.bottom, area.right, area.bottom + kStripHeight});
}

void SinkCurveFrame(ui::WindowRef page) {
  // Only the stacking order changes; the flags make the zeros for position and size count for
  // nothing.
  SetWindowPos(page.Item(IDC_CURVE_AREA).Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ShowModeControls(ui::WindowRef page, int mode, bool withChannel) {
  const ModeLook& chosen = *std::ranges::find(kModeLooks, mode, &ModeLook::button);
  for (const ModeLook& look : kModeLooks) {
    page.Item<ui::Button>(look.button).SetChecked(look.button == mode);
    // Asks the chosen mode's list, not the row being visited. A control that several modes share
    // therefore gets the same answer at each visit, and a later row cannot hide what an earlier
    // one has shown.
    for (const int id : look.controls) page.Item(id).Show(std::ranges::count(chosen.controls, id) != 0);
  }
  page.Item(IDC_MODE_TITLE).SetText(win::LoadText(chosen.title));
  // In the histogram mode the marker strip runs just below the bottom edge, where three of these
  // marks are centred.
  for (const AxisMark& mark : kAxisMarks) page.Item(mark.picture.control).Show(mode != IDC_MODE_HISTOGRAM);
  for (const int id : {IDC_CHANNEL_LABEL, IDC_CHANNEL}) page.Item(id).Show(withChannel);
}

void DrawOutputLabel(ui::WindowRef page, const DRAWITEMSTRUCT& item) {
  const std::string text = win::LoadText(IDS_OUTPUT);
  const win::Font font = UpwardsFont(page.Font());
  // Declared after the font and so destroyed before it: a font must not be deleted while a device
  // context still holds it.
  const win::Selection selection(item.hDC, font.Get());
  const SIZE size = ui::TextSize(item.hDC, text);
  SetBkColor(item.hDC, GetSysColor(COLOR_BTNFACE));
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  // The size is that of the unturned text, so its height counts across and its length upwards, and
  // the text starts at its lower end. In an item 20 by 100, text 40 long and 12 high starts at 4,
  // 70 and ends at height 30. ETO_OPAQUE fills the whole item with the background first.
  ExtTextOutA(item.hDC, (ui::Width(item.rcItem) - size.cy) / 2, (ui::Height(item.rcItem) + size.cx) / 2, ETO_OPAQUE,
              &item.rcItem, text.c_str(), text.size(), nullptr);
}
