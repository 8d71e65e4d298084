#include "pages/area_fields.h"

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "pages/picture_button.h"
#include "ui/controls.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr int kMaxTypedCharacters = 7;
constexpr char kUnitsValue[] = "Units";

RulerUnits SystemUnits() {
  constexpr char kUsSystem = '1';
  char system[2] = {};
  GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_IMEASURE, system, sizeof system);
  return system[0] == kUsSystem ? RULER_INCH : RULER_CM;
}

RealSize InPreviewPixels(RealSize millimetres) {
  return {Snapped(ToPreviewPixels(millimetres.width)), Snapped(ToPreviewPixels(millimetres.height))};
}

}  // namespace

void AreaFields::Initialize() {
  if (m_dispatch.HasChanged(ICAP_FRAMES)) m_clientFrame = m_dispatch.Read<IopFrame>(ICAP_FRAMES);
  AttachEdits();
  CentrePictureButton(m_page.Item(IDC_KEEP_PROPORTION));
  SetKeepProportion(false);

  ResetFrameToPage();
  const SIZE preview = m_dispatch.Preview().PreviewSize();
  m_area.size = {static_cast<double>(preview.cx), static_cast<double>(preview.cy)};
  m_area.page = m_area.size;
  InitializeUnits();
}

// Also where the fields are disabled, for turned and two-sided pages: what the client negotiated is scanned as it would
// be without the window.
void AreaFields::TakeClientFrame() {
  const std::optional<IopFrame> client = std::exchange(m_clientFrame, std::nullopt);
  if (!client) return;
  const auto marked = FrameOnPage({ToPreviewPixels(client->left), ToPreviewPixels(client->top),
                                   ToPreviewPixels(client->right), ToPreviewPixels(client->bottom)},
                                  m_area.page);
  if (!marked) return;

  m_area.selection = *marked;
  m_area.size = {marked->Width(), marked->Height()};
  m_dispatch.Preview().SetCropRect(WholePixels(*marked));
  UpdateFrameEdits();
  // Opening put the paper in the frame. Edges that lie on the page go back as the client gave them, and not through
  // preview pixels.
  const auto edge = [](double shown, double asked) {
    return shown == ToPreviewPixels(asked) ? asked : ToMillimetres(shown);
  };
  m_dispatch.Write(ICAP_FRAMES, IopFrame{edge(marked->left, client->left), edge(marked->top, client->top),
                                         edge(marked->right, client->right), edge(marked->bottom, client->bottom)});
}

void AreaFields::AttachEdits() {
  const auto attach = [&](CNumEdit& edit, int id) {
    edit.Subclass(m_page.Item(id));
    edit.AllowDecimal();
    m_page.Item<ui::Edit>(id).LimitText(kMaxTypedCharacters);
  };
  attach(m_startX, IDC_START_X);
  attach(m_startY, IDC_START_Y);
  attach(m_width, IDC_AREA_WIDTH);
  attach(m_height, IDC_AREA_HEIGHT);
}

void AreaFields::InitializeUnits() {
  const auto list = m_page.Item<ui::ComboBox>(IDC_UNITS);
  for (const int name : {IDS_UNIT_INCH, IDS_UNIT_CM, IDS_UNIT_PIXEL}) list.Add(win::LoadText(name));
  list.Select(ToRulerUnits(m_dispatch.Frame().GetDriverRegDword(kUnitsValue, SystemUnits())));
  OnUnitsSelChange();
}

bool AreaFields::OnCommand(int id, int code) {
  if (id == IDC_UNITS && code == CBN_SELCHANGE) {
    OnUnitsSelChange();
  } else if (id == IDC_KEEP_PROPORTION && code == BN_CLICKED) {
    SetKeepProportion(!m_keepProportion);
  } else {
    return false;
  }
  return true;
}

void AreaFields::OnUnitsSelChange() {
  m_units = ToRulerUnits(m_page.Item<ui::ComboBox>(IDC_UNITS).Selection());
  m_dispatch.Preview().SetRulerUnits(m_units);
  m_dispatch.Frame().SetDriverRegDword(kUnitsValue, m_units);
  UpdateFrameEdits();
}

void AreaFields::SetKeepProportion(bool keep) {
  m_keepProportion = keep;
  ReloadBitmaps();
  m_dispatch.Preview().SetAspectLock(keep);
  m_page.Item<ui::Button>(IDC_KEEP_PROPORTION).SetChecked(keep);
}

void AreaFields::ReloadBitmaps() {
  if (!m_page.Exists()) return;
  m_bitmaps.Set(m_page.Item(IDC_KEEP_PROPORTION), m_keepProportion ? IDB_LOCK_CLOSED : IDB_LOCK_OPEN);
  m_bitmaps.Set(m_page.Item(IDC_OUTPUT_PICTURE), IDB_OUTPUT_SIZE);
  m_bitmaps.Set(m_page.Item(IDC_POSITION_PICTURE), IDB_AREA_POSITION);
  m_bitmaps.Set(m_page.Item(IDC_SIZE_PICTURE), IDB_AREA_SIZE);
}

bool AreaFields::Commit(int editId) {
  const Axis axis = editId == IDC_START_X || editId == IDC_AREA_WIDTH ? Axis::X : Axis::Y;
  switch (editId) {
    case IDC_START_X:
    case IDC_START_Y:
      Store(MoveArea(m_area, axis, TypedLength(editId, axis), LockedRatio()), editId, axis);
      return true;
    case IDC_AREA_WIDTH:
    case IDC_AREA_HEIGHT: {
      const RealSize size = {TypedLength(IDC_AREA_WIDTH, Axis::X), TypedLength(IDC_AREA_HEIGHT, Axis::Y)};
      Store(ResizeArea(m_area, axis, size, LockedRatio()), editId, axis);
      return true;
    }
    default:
      return false;
  }
}

void AreaFields::Store(const std::optional<AreaFrame>& selection, int editId, Axis axis) {
  if (selection) {
    m_area.selection = *selection;
    m_area.size = {selection->Width(), selection->Height()};
    m_dispatch.Preview().SetCropRect(WholePixels(*selection));
  }

  if (m_keepProportion) {
    UpdateFrameEdits();
    return;
  }
  if (selection) {
    const ui::WindowRef edit = m_page.Item(editId);
    edit.SetText(Format(axis).Reformat(edit.Text()));
  } else {
    UpdateFrameEdits(axis);
  }
  UpdateOutputSize();
}

LengthFormat AreaFields::Format(Axis axis) const {
  const Resolution resolution = m_dispatch.MainPage().ChosenResolution();
  return {m_units, axis == Axis::X ? resolution.x : resolution.y, win::UserDecimalSeparator()};
}

double AreaFields::TypedLength(int editId, Axis axis) const {
  return Format(axis).TextToPreviewPixels(m_page.Item(editId).Text());
}

double AreaFields::LockedRatio() const { return m_keepProportion ? m_dispatch.Preview().AspectRatio() : 0; }

void AreaFields::SetSelection(RECT& selection) {
  selection = KeepOnPage(selection);
  m_area.selection = {static_cast<double>(selection.left), static_cast<double>(selection.top),
                      static_cast<double>(selection.right), static_cast<double>(selection.bottom)};
  UpdateFrameEdits();
}

void AreaFields::UpdateFrameEdits() const {
  UpdateFrameEdits(Axis::X);
  UpdateFrameEdits(Axis::Y);
  UpdateOutputSize();
}

void AreaFields::UpdateFrameEdits(Axis axis) const {
  const AreaFrame shown = m_area.Shown();
  const LengthFormat format = Format(axis);
  const bool across = axis == Axis::X;
  (across ? m_startX : m_startY).SetText(format.PreviewPixelsToText(across ? shown.left : shown.top));
  (across ? m_width : m_height).SetText(format.PreviewPixelsToText(across ? shown.Width() : shown.Height()));
}

void AreaFields::UpdateOutputSize() const {
  const std::string width = Format(Axis::X).Reformat(m_width.Text(), m_area.outputScale);
  const std::string height = Format(Axis::Y).Reformat(m_height.Text(), m_area.outputScale);
  m_dispatch.Frame().SetPaneText(ID_PANE_WIDTH, width);
  m_dispatch.Frame().SetPaneText(ID_PANE_HEIGHT, height);
  m_page.Item(IDC_OUTPUT_SIZE).SetText(width + " x " + height);
}

void AreaFields::ResetFrameToPage() {
  const RealSize paper = m_dispatch.GetOrientedPaperSize();
  m_dispatch.Write(ICAP_FRAMES, IopFrame{0, 0, paper.width, paper.height});
  m_dispatch.blankFrame = InPreviewPixels(paper);
  SetPreviewSize(m_dispatch.blankFrame);
}

void AreaFields::ResetAreaToPaper() {
  ResetFrameToPage();
  m_area.size = m_dispatch.blankFrame;
}

void AreaFields::ComputePreviewSize() {
  const auto frame = m_dispatch.Read<IopFrame>(ICAP_FRAMES);
  const bool usable = frame.Width() > 0 && frame.Height() > 0;
  SetPreviewSize(InPreviewPixels(usable ? RealSize{frame.Width(), frame.Height()} : m_dispatch.GetOrientedPaperSize()));
}

void AreaFields::SetPreviewSize(RealSize size) {
  m_dispatch.Preview().SetBlankSize({static_cast<LONG>(size.width), static_cast<LONG>(size.height)});
}
