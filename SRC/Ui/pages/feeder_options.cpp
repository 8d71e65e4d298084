/*
 * Ties the feeder controls to the driver's capabilities: a handler writes its own capability, then
 * reruns the steps that depend on it. Initialize must run first, since it attaches the page count
 * field and records the transfer count that TakesSeveralImages tests. Most changes then pass
 * through ApplyPageCountMode, which sets the limits, writes the count and ends in UpdateControls.
 * Changes that can affect the scanned area also reset the frame and the preview, provided the
 * window is up.
 */
#include "pages/feeder_options.h"

#include "frame/form_view.h"
#include "pages/feeder_settings_dialog.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "ui/controls.h"
#include "win/module.h"

bool FeederOptions::IsChecked(int id) const { return m_page.Item<ui::Button>(id).IsChecked(); }

void FeederOptions::SetChecked(int id, bool checked) const { m_page.Item<ui::Button>(id).SetChecked(checked); }

void FeederOptions::Initialize() {
  m_pageCount.Subclass(m_page.Item(IDC_PAGE_COUNT));
  const Feeder feeder = Feeder::Of(m_dispatch);
  // Has to be read before OnUseFeeder below, whose page count steps overwrite CAP_XFERCOUNT.
  m_imagesAsked = m_dispatch.Read(CAP_XFERCOUNT);
  const bool feedsOnePage = feeder.IsFitted() && !TakesSeveralImages();

  const bool counted = feedsOnePage || m_dispatch.Read(XCAP_PAGECOUNTMODE) != 0;
  m_pageCount.SetText("1");
  SetChecked(IDC_PAGES_TO_SCAN, counted);
  SetChecked(IDC_ALL_PAGES, !counted);

  // Written before the check box reads the capability back, and before OnUseFeeder writes the
  // check mark out again.
  if (feedsOnePage) m_dispatch.Write(XCAP_DUPLEX, false);
  SetChecked(IDC_TWO_SIDED, feeder.IsFitted() && !feeder.IsSimple() && m_dispatch.ReadBackCapability(XCAP_DUPLEX));
  SetChecked(IDC_ADJUST_ORIENTATION, m_dispatch.ReadBackCapability(XCAP_AUTOORIENT));
  SetChecked(IDC_USE_FEEDER, feeder.IsFitted() && m_dispatch.ReadBackCapability(CAP_AUTOFEED));
  OnUseFeeder();
  // With the feeder switched off, OnUseFeeder has just written kAllPages; this puts the single
  // page back.
  if (feedsOnePage) SetPageCount(1);
}

// The next window would take the user's one page for the application's wish, and offer no more.
void FeederOptions::OnClose() const {
  if (m_dispatch.Read(CAP_XFERCOUNT) == 1) m_dispatch.Write(CAP_XFERCOUNT, m_imagesAsked);
}

bool FeederOptions::OnCommand(int id, int code) {
  if (id == IDC_PAPER_SIZE && code == CBN_SELCHANGE) {
    OnPaperSelChange();
  } else if (id == IDC_PAGE_COUNT && code == EN_KILLFOCUS) {
    CommitPageCount();
  } else {
    return code == BN_CLICKED && OnClick(id);
  }
  return true;
}

bool FeederOptions::OnClick(int id) {
  switch (id) {
    case IDC_USE_FEEDER:
      OnUseFeeder();
      return true;
    case IDC_ALL_PAGES:
    case IDC_PAGES_TO_SCAN:
      ApplyPageCountMode();
      return true;
    case IDC_TWO_SIDED:
      OnTwoSided();
      return true;
    case IDC_ADJUST_ORIENTATION:
      OnAdjustOrientation();
      return true;
    case IDC_FEEDER_SETTINGS:
      OnFeederSettings();
      return true;
    default:
      return false;
  }
}

void FeederOptions::FillPaperList() const {
  const auto list = m_page.Item<ui::ComboBox>(IDC_PAPER_SIZE);
  list.Clear();
  for (const uint32_t paper : m_dispatch.ReadAllowedValues(XCAP_PAPERSIZE)) {
    // The paper is stored as the entry's value because skipped papers make the list index differ
    // from it.
    if (paper < PAPER_COUNT) list.Add(win::LoadText(IDS_PAPER_NAMES + paper), paper);
  }
  // If the current paper is not in the list, the first entry is selected.
  list.Select(std::max(list.FindValue(m_dispatch.ReadBackCapability(XCAP_PAPERSIZE)), 0));
}

void FeederOptions::OnPaperSelChange() {
  const auto list = m_page.Item<ui::ComboBox>(IDC_PAPER_SIZE);
  if (list.Selection() == ui::kNoItem) return;
  const uint32_t paper = list.ValueAt(list.Selection());
  // Compared before the write, which would otherwise hide the change.
  const bool changed = paper != m_dispatch.ReadBackCapability(XCAP_PAPERSIZE);
  m_dispatch.Write(XCAP_PAPERSIZE, paper);
  if (IsChecked(IDC_USE_FEEDER)) ApplyPageCountMode();

  if (changed && m_dispatch.IsWindowUp()) {
    m_dispatch.MainPage().ResetFrameToPage();
    m_dispatch.View().ClearPreview();
  }
}

void FeederOptions::OnUseFeeder() {
  // The preview goes first: if the switch changes the size of the bed, a preview takes mirror and invert with it.
  ReturnToWholePage();

  const bool feeding = IsChecked(IDC_USE_FEEDER);
  // With the feeder off, the duplex capability is left alone; the check mark is written out when
  // feeding starts again.
  if (feeding) m_dispatch.Write(XCAP_DUPLEX, IsChecked(IDC_TWO_SIDED));
  m_dispatch.Write(CAP_AUTOFEED, feeding);
  // Filled after the switch, because the entries come from what the driver allows at that moment.
  FillPaperList();
  ApplyPageCountMode();

  // The paper may be another one now, or lie another way.
  ReturnToWholePage();
}

void FeederOptions::OnTwoSided() {
  const bool twoSided = IsChecked(IDC_TWO_SIDED);
  m_dispatch.Write(XCAP_DUPLEX, twoSided);
  if (twoSided) ReturnToWholePage();
  ApplyPageCountMode();
}

void FeederOptions::OnAdjustOrientation() const {
  const bool automatic = IsChecked(IDC_ADJUST_ORIENTATION);
  m_dispatch.Write(XCAP_AUTOORIENT, automatic);
  if (automatic) ReturnToWholePage();
  UpdateControls();
}

void FeederOptions::OnFeederSettings() const {
  if (CFeederSettingsDlg(m_dispatch).RunModal(m_page) == IDOK) {
    UpdateControls();
    ReturnToWholePage();
  }
  m_page.Item(IDC_FEEDER_SETTINGS).Focus();
}

// Brings the number of pages into line with the radio buttons, the paper and the sides.
void FeederOptions::ApplyPageCountMode() {
  UpdatePageLimit();
  const bool counted = IsChecked(IDC_PAGES_TO_SCAN);
  if (counted && IsChecked(IDC_USE_FEEDER)) {
    // With a range of 2 to 30, a text of 50 becomes 30 and a text of 1 becomes 2.
    SetPageCount(m_pageRange.Clamp(LeadingNumber(m_pageCount.Text())));
  } else {
    // The field keeps its text here, so the user's number is picked up again when counting is
    // switched back on.
    WritePageCount(kAllPages);
  }
  m_dispatch.Write(XCAP_PAGECOUNTMODE, counted);
  UpdateControls();
}

void FeederOptions::UpdatePageLimit() {
  const Feeder feeder = Feeder::Of(m_dispatch);
  // For a one-image transfer the range stays at its initial 1 to 1; a two-sided range would start
  // at 2 and push the count up.
  if (feeder.IsFitted() && TakesSeveralImages()) {
    m_pageRange = feeder.Pages(m_dispatch.ReadBackCapability(XCAP_PAPERSIZE), IsChecked(IDC_TWO_SIDED));
  }
  m_page.Item<ui::UpDown>(IDC_PAGE_COUNT_SPIN).SetRange(m_pageRange.minimum, m_pageRange.maximum);
}

void FeederOptions::CommitPageCount() const {
  const uint32_t typed = LeadingNumber(m_pageCount.Text());
  // A number outside the range is not clamped here but replaced by the count last written. With a
  // range of 1 to 50 and 8 in force, typing 60 brings back 8.
  SetPageCount(m_pageRange.Clamp(typed) == typed ? typed : m_dispatch.Read(XCAP_PAGECOUNT));
}

void FeederOptions::SetPageCount(uint32_t pages) const {
  // The signed cast shows a count with the top bit set as a negative number: 0xFFFFFFFF reads as
  // -1, not 4294967295.
  m_pageCount.SetText(std::to_string(static_cast<int32_t>(pages)));
  WritePageCount(pages);
}

void FeederOptions::WritePageCount(uint32_t pages) const {
  m_dispatch.Write(XCAP_PAGECOUNT, pages);
  // Kept equal to the page count; OnClose looks at this one to see whether it was left at 1.
  m_dispatch.Write(CAP_XFERCOUNT, pages);
}

void FeederOptions::UpdateControls() const {
  const Feeder feeder = Feeder::Of(m_dispatch);
  const bool feeding = IsChecked(IDC_USE_FEEDER);
  const bool automatic = IsChecked(IDC_ADJUST_ORIENTATION);
  const auto enable = [&](std::initializer_list<int> ids, bool enabled) {
    for (const int id : ids) m_page.Item(id).Enable(enabled);
  };

  enable({IDC_USE_FEEDER}, feeder.IsFitted());
  enable({IDC_PAGES_TO_SCAN, IDC_ADJUST_ORIENTATION}, feeding);
  enable({IDC_ALL_PAGES}, feeding && TakesSeveralImages());
  enable({IDC_PAGE_COUNT, IDC_PAGE_COUNT_SPIN}, feeding && IsChecked(IDC_PAGES_TO_SCAN));
  enable({IDC_TWO_SIDED}, feeding && TakesSeveralImages() && !feeder.IsSimple());
  enable({IDC_FEEDER_SETTINGS}, feeding && !automatic);

  // No one area suits pages that are turned differently from one another.
  const bool wholePagesOnly = feeding && (automatic || IsChecked(IDC_TWO_SIDED));
  enable({IDC_START_X, IDC_START_Y, IDC_AREA_WIDTH, IDC_AREA_HEIGHT}, !wholePagesOnly);

  m_dispatch.View().EnablePreviewButton(!feeding);
  // PaintOrientationIcon goes by the same check marks, so the icon has to be repainted whenever
  // they may have changed.
  m_page.Invalidate(m_page.Item(IDC_FEED_ICON_AREA).RectInParent());
}

void FeederOptions::ReturnToWholePage() const {
  // Initialize gets here through OnUseFeeder, so the main page and the view are touched only when
  // the window is up.
  if (!m_dispatch.IsWindowUp()) return;
  m_dispatch.MainPage().ResetFrameToPage();
  m_dispatch.View().ClearPreviewKeepFlags();
}

void FeederOptions::PaintOrientationIcon(HDC dc) const {
  if (!IsChecked(IDC_USE_FEEDER) || IsChecked(IDC_ADJUST_ORIENTATION)) return;
  const int icon = Feeder::Of(m_dispatch).IconId(m_dispatch.Read(XCAP_FEEDORIENTATION), FeedsLongEdgeFirst(m_dispatch));
  const RECT place = m_page.Item(IDC_FEED_ICON).RectInParent();
  DrawIcon(dc, place.left, place.top, ui::LoadIconResource(icon));
}
