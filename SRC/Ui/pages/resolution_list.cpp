/*
 * Keeps the resolution box, the chosen resolution and the manager in step. A picked entry and an
 * accepted typed number both go through Choose, which updates what the window shows, and
 * WriteResolution, which informs the manager. m_chosen is the choice itself, and m_lastGoodIndex
 * the entry that shows it, so that Restore can undo a refused number or a cancelled dialog.
 * FillResolutionList has to run before a number is checked, because it reads the limits.
 */
#include "pages/resolution_list.h"

#include <algorithm>

#include "common/settings.h"
#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "pages/custom_res_dialog.h"
#include "pages/page_ids.h"
#include "pages/page_main.h"
#include "win/module.h"

namespace {

constexpr uint32_t kStandardSteps[] = {150, 200, 300, 400, 600};
// Cannot be taken for a usable entry, since an item value of 0 would mean 0 dpi.
constexpr uint32_t kOpensCustomDialog = 0;
constexpr uint32_t kUnscaledPercent = 100;
constexpr LPARAM kEndOfText = -1;

std::string WithUnit(const std::string& number) { return number + ' ' + win::LoadText(IDS_DPI); }
std::string DpiText(uint32_t dpi) { return WithUnit(std::to_string(dpi)); }

// Minds the ends of the range but not its step: in a range of 75 to 600, 50 becomes 75 and 1200
// becomes 600.
uint32_t ClampTo(const IopRange& range, uint32_t dpi) { return std::max(std::min(dpi, range.maximum), range.minimum); }

}  // namespace

ui::ComboBox ResolutionList::Box() const { return m_page.Item<ui::ComboBox>(IDC_RESOLUTION); }

void ResolutionList::Initialize() {
  m_digitsOnly.Attach(IDC_RESOLUTION, m_page);
  FillResolutionList();

  const bool setByApplication = m_dispatch.HasChanged(ICAP_XRESOLUTION) || m_dispatch.HasChanged(ICAP_YRESOLUTION);
  const uint32_t dpi = m_dispatch.ReadBackCapability(ICAP_XRESOLUTION);
  // A reading of 0 leaves the earlier choice, at first kInitialDpi, in place.
  if (dpi != 0) m_chosen = {dpi, dpi};

  const ui::ComboBox box = Box();
  if (setByApplication) {
    box.SetText(std::to_string(dpi));
    // The application's number goes the way of a typed one. Without this flag the commit would
    // write the resolution but not check the text.
    m_edited = true;
    CommitTypedResolution();
    return;
  }
  int index = box.FindPrefix(DpiText(m_chosen.x));
  // The last entry is the one that opens the custom dialog, so the new one goes in just before it:
  // at index 5 of a list of 6.
  if (index == ui::kNoItem) index = box.Insert(box.Count() - 1, DpiText(m_chosen.x), ItemValueOf(m_chosen.x));
  box.Select(index);
  OnResolutionSelChange();
}

void ResolutionList::FillResolutionList(const std::string& nameToSelect) {
  // When a range cannot be read, the last known one stays.
  m_limits.x = m_dispatch.ReadRange(ICAP_XRESOLUTION).value_or(m_limits.x);
  m_limits.y = m_dispatch.ReadRange(ICAP_YRESOLUTION).value_or(m_limits.y);
  m_limits.mustBeEqual = m_dispatch.Read(XCAP_EQUALRESOLUTION) != 0;

  const ui::ComboBox box = Box();
  box.Clear();
  // The index belonged to the list just cleared. Until an entry is picked again, Restore shows the
  // number instead.
  m_lastGoodIndex = ui::kNoItem;
  for (const NamedResolution& entry : LoadAllResolutions()) {
    if (!m_limits.Accepts(ResolutionOf(entry.itemValue))) continue;
    const int index = box.Add(entry.name, entry.itemValue);
    if (entry.isDefault) box.Select(index);
  }
  if (box.Selection() == ui::kNoItem && !nameToSelect.empty()) box.Select(box.FindExact(nameToSelect));
  // A step between the device's own steps would be listed and then refused.
  for (const uint32_t dpi : kStandardSteps) {
    if (ResolutionLimits::Holds(m_limits.x, dpi)) box.Add(DpiText(dpi), ItemValueOf(dpi));
  }
  box.Add(win::LoadText(IDS_CUSTOM_RESOLUTIONS), kOpensCustomDialog);
}

bool ResolutionList::OnCommand(int id, int code) {
  if (id != IDC_RESOLUTION) return false;
  if (code == CBN_SELCHANGE) OnResolutionSelChange();
  if (code == CBN_EDITCHANGE) m_edited = true;
  if (code == CBN_KILLFOCUS) CommitTypedResolution();
  // As in any other field, the text is selected while the box has the focus and only then.
  if (code == CBN_SETFOCUS || code == CBN_KILLFOCUS) {
    Box().EditPart().Send(EM_SETSEL, 0, code == CBN_SETFOCUS ? kEndOfText : 0);
  }
  return true;
}

void ResolutionList::OnResolutionSelChange() {
  const int index = Box().Selection();
  if (index == ui::kNoItem) return;
  // The pick replaces whatever was being typed. If the flag stayed set, leaving the box would
  // commit its text as a typed number.
  m_edited = false;

  const uint32_t itemValue = Box().ValueAt(index);
  if (itemValue == kOpensCustomDialog) {
    // The box rewrites its text after this notification, so the dialog waits until it has.
    m_page.Post(UWM_CUSTOMRESOLUTIONS);
    return;
  }
  Choose(ResolutionOf(itemValue));
  WriteResolution();
  m_dispatch.TellDevice(DRVCTL_SAVEFRAME);
  // Reached only by real resolutions, so the entry for the custom dialog never becomes the one
  // that Restore goes back to.
  m_lastGoodIndex = index;
}

void ResolutionList::RunCustomDialog() {
  Box().Send(CB_SHOWDROPDOWN, FALSE);
  // The box still shows the entry that opened the dialog. Putting the choice back first means that
  // cancelling needs no further work.
  Restore();
  const bool saved = CCustomResDlg(m_dispatch, m_limits).RunModal(m_page) == IDOK;
  const ui::ComboBox box = Box();
  box.Focus();
  if (!saved) return;

  FillResolutionList();
  if (box.Selection() == ui::kNoItem) box.Select(0);
  // With no named resolution and no standard step in the list, entry 0 is the one for the dialog.
  // Handling it as a pick would open the dialog again, so the box goes back to showing the number.
  if (box.ValueAt(box.Selection()) == kOpensCustomDialog) {
    Restore();
  } else {
    OnResolutionSelChange();
  }
}

void ResolutionList::CommitTypedResolution() {
  // Only edited text is parsed, and only once. A box that is left unchanged just has its
  // resolution written again.
  if (std::exchange(m_edited, false)) TakeTypedNumber(LeadingNumber(Box().Text()));
  WriteResolution();
}

// A number that one axis refuses changes neither, so that the box that is put back shows what will be scanned.
void ResolutionList::TakeTypedNumber(uint32_t dpi) {
  // Both axes get the same number, so mustBeEqual can never be the reason for a refusal.
  if (m_limits.Accepts({dpi, dpi})) {
    m_lastGoodIndex = ui::kNoItem;
    Choose({dpi, dpi});
  } else if (ResolutionLimits::Holds(m_limits.x, dpi)) {
    m_dispatch.MainPage().PostDeferredError(IDS_INVALID_NUMBER, Box());
  }
  Restore();
}

// Makes the box show the chosen resolution.
void ResolutionList::Restore() const {
  Box().Select(m_lastGoodIndex);
  // Selecting no entry empties the edit part, so the number has to be set after that.
  if (m_lastGoodIndex == ui::kNoItem) Box().SetText(std::to_string(m_chosen.x));
}

void ResolutionList::RefreshResolutionRange() {
  // Before the page exists there is no box to fill. Initialize reads the ranges when it is
  // created.
  if (!m_page.Exists()) return;
  FillResolutionList();

  const ui::ComboBox box = Box();
  const std::string current = DpiText(m_dispatch.ReadBackCapability(ICAP_XRESOLUTION));
  box.Select(box.FindPrefix(current));
  if (box.Selection() == ui::kNoItem) {
    Choose({ClampTo(m_limits.x, m_chosen.x), ClampTo(m_limits.y, m_chosen.y)});
    box.Select(box.FindPrefix(std::to_string(m_chosen.x)));
    box.SetText(current);
    StoreInProfile(current);
  }
  // If an entry was found, it becomes the choice and is written. If not, this does nothing, and
  // the clamped choice stays until WriteResolution next runs.
  OnResolutionSelChange();
}

void ResolutionList::StoreInProfile(const std::string& text) const {
  const std::string maker = win::LoadText(IDS_PROFILE_KEY);
  const std::string product = win::LoadText(IDS_APP_TITLE);
  const std::string driver = m_dispatch.DriverName();
  RegistryValueList profile;
  // Loaded first, so that the section's other values are in the list that is saved.
  profile.Load(maker.c_str(), product.c_str(), driver.c_str(), HKEY_CURRENT_USER);
  profile.SetString("Resolution", text.c_str());
  profile.Save(maker.c_str(), product.c_str(), driver.c_str(), HKEY_CURRENT_USER);
}

void ResolutionList::Choose(Resolution resolution) {
  // Set before the calls below, since the status pane is filled from it. The manager is not told
  // here.
  m_chosen = resolution;
  m_dispatch.Preview().SetRulerResolution(m_chosen.x, m_chosen.y);
  m_dispatch.MainPage().UpdateFrameEdits();
  ShowResolutionStatus();
}

void ResolutionList::WriteResolution() const {
  m_dispatch.Write(ICAP_XRESOLUTION, m_chosen.x);
  m_dispatch.Write(ICAP_YRESOLUTION, m_chosen.y);
}

int ResolutionList::ApplyScanSettings(double outputScale) const {
  // The cast cuts off the fraction: a scale of 1.5 gives 150, and 0.755 gives 75.
  const auto percent = static_cast<uint32_t>(outputScale * kUnscaledPercent);
  WriteResolution();
  m_dispatch.Write(ICAP_XSCALING, percent);
  return m_dispatch.Write(ICAP_YSCALING, percent);
}

void ResolutionList::ShowResolutionStatus() const {
  std::string number = std::to_string(m_chosen.x);
  // Unequal axes show as "300x600", equal ones as just "300".
  if (m_chosen.y != m_chosen.x) number += 'x' + std::to_string(m_chosen.y);
  m_dispatch.Frame().SetPaneText(ID_PANE_RESOLUTION, WithUnit(number));
}
