#include "pages/custom_res_dialog.h"

#include <commctrl.h>

#include "frame/frame_ids.h"
#include "frame/main_frame.h"
#include "frame/messages.h"
#include "logic/number_text.h"
#include "pages/page_ids.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr uint32_t kOfferedSteps[] = {50, 75, 100, 150, 200, 300, 400, 600, 1200};
constexpr uint32_t kAlwaysOfferedUpTo = 150;
constexpr uint32_t kFirstChoice = 75;
constexpr int kMaxDigits = 5;
constexpr DWORD kHelpContext = 145;

}  // namespace

CCustomResDlg::CCustomResDlg(CDwelDispatch& dispatch, const ResolutionLimits& limits)
    : Dialog(IDD_CUSTOM_RESOLUTIONS), m_dispatch(dispatch), m_limits(limits), m_dpi(kFirstChoice) {}

CCustomResDlg::~CCustomResDlg() {
  // An error that was found as the dialog closed is never shown.
  if (m_error.IsPending()) m_dispatch.View().SetBlocked(false);
  m_dispatch.Frame().Post(UWM_ABOUTCLOSED);
}

ui::ComboBox CCustomResDlg::Names() const { return Item<ui::ComboBox>(IDC_CUSTOM_NAME); }
ui::ComboBox CCustomResDlg::Numbers() const { return Item<ui::ComboBox>(IDC_CUSTOM_RESOLUTION); }
ui::ListBox CCustomResDlg::List() const { return Item<ui::ListBox>(IDC_CUSTOM_LIST); }

bool CCustomResDlg::OnInitDialog() {
  m_digitsOnly.Attach(IDC_CUSTOM_RESOLUTION, *this);
  FillLists();
  FillNumbers();
  m_toolTip.CreateFor(*this, {IDC_CUSTOM_ADD, IDC_CUSTOM_REPLACE, IDC_CUSTOM_REMOVE});
  return true;
}

void CCustomResDlg::FillLists() {
  Names().LimitText(kMaxResolutionName);
  for (const NamedResolution& entry : LoadCustomResolutions()) {
    if (m_limits.Accepts(ResolutionOf(entry.itemValue))) {
      InsertEntry(List().Count(), entry);
    } else {
      m_unlisted.push_back({entry.itemValue, entry.name});
    }
  }
}

void CCustomResDlg::FillNumbers() {
  const ui::ComboBox numbers = Numbers();
  for (const uint32_t dpi : kOfferedSteps) {
    if (dpi <= std::max(kAlwaysOfferedUpTo, m_limits.x.maximum)) numbers.Add(std::to_string(dpi), dpi);
  }
  numbers.LimitText(kMaxDigits);
  numbers.Select(numbers.FindValue(m_dpi));
}

LRESULT CCustomResDlg::OnMessage(const ui::Message& message) {
  if (message.id != UWM_DEFERREDERROR) return Dialog::OnMessage(message);
  m_error.Show(message);
  return 0;
}

std::optional<LRESULT> CCustomResDlg::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) return m_dispatch.View().GetToolTipText(header);
  return Dialog::OnNotify(header);
}

bool CCustomResDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDC_CUSTOM_NAME:
      if (code == CBN_SELCHANGE) OnEntrySelected(Names().Selection());
      if (code == CBN_EDITCHANGE) OnNameEdited();
      return true;
    case IDC_CUSTOM_LIST:
      if (code == LBN_SELCHANGE) OnEntrySelected(List().Selection());
      return true;
    case IDC_CUSTOM_RESOLUTION:
      OnNumberEvent(code);
      return true;
    default:
      return OnButton(id) || Dialog::OnCommand(id, code);
  }
}

bool CCustomResDlg::OnButton(int id) {
  switch (id) {
    case IDC_CUSTOM_ADD:
      if (CommitResolutionText()) OnAdd();
      return true;
    case IDC_CUSTOM_REPLACE:
      if (CommitResolutionText()) OnReplace();
      return true;
    case IDC_CUSTOM_REMOVE:
      if (CommitResolutionText()) OnRemove();
      return true;
    case ID_HELP:
      if (CommitResolutionText()) m_dispatch.ShowHelp(HELP_CONTEXT, kHelpContext);
      return true;
    case IDC_CUSTOM_SAVE:
      if (!m_error.IsPending()) OnSaveAndClose();
      return true;
    default:
      return id == IDOK;
  }
}

void CCustomResDlg::OnNumberEvent(int code) {
  if ((code == CBN_EDITCHANGE || code == CBN_SELCHANGE) && m_nameTyped) Item(IDC_CUSTOM_ADD).Enable();

  // Cancelling, or turning to another window, is no reason to complain of the number.
  const WindowRef focus = Focused();
  if (code == CBN_KILLFOCUS && IsOrContains(focus) && focus.Id() != IDCANCEL) CommitResolutionText();
}

bool CCustomResDlg::CommitResolutionText() {
  const uint32_t dpi = LeadingNumber(Numbers().Text());
  if (m_limits.Accepts({dpi, dpi})) {
    m_dpi = dpi;
  } else {
    m_error.Post(win::LoadText(IDS_INVALID_NUMBER), Focused());
  }
  Numbers().SetText(std::to_string(m_dpi));
  return !m_error.IsPending();
}

NamedResolution CCustomResDlg::TypedEntry() const {
  std::string name = Names().Text();
  if (name.empty()) name = win::Format(win::LoadText(IDS_UNNAMED_RESOLUTION).c_str(), m_dpi, m_dpi);
  return {ItemValueOf(m_dpi), name};
}

void CCustomResDlg::OnAdd() {
  const NamedResolution entry = TypedEntry();
  if (Names().FindExact(entry.name) != ui::kNoItem) {
    m_dispatch.ShowMessage(win::LoadText(IDS_DUPLICATE_NAME));
    GoToControl(Names());
    return;
  }
  const int index = List().Count();
  InsertEntry(index, entry);
  SelectEntry(index);
  GoToControl(List());
  m_nameTyped = false;
  EnableButtons(false, true);
}

void CCustomResDlg::OnReplace() {
  const NamedResolution entry = TypedEntry();
  const int selected = List().Selection();
  const int index = selected == ui::kNoItem ? List().Count() : selected;
  RemoveEntry(selected);
  InsertEntry(index, entry);
  SelectEntry(index);
}

void CCustomResDlg::OnRemove() {
  RemoveEntry(List().Selection());
  SelectEntry(ui::kNoItem);
  Names().SetText("");
  GoToControl(Names());
  EnableButtons(Item(IDC_CUSTOM_ADD).IsEnabled(), false);
}

void CCustomResDlg::OnSaveAndClose() {
  const ui::ListBox list = List();
  std::vector<NamedResolution> entries;
  for (int index = 0; index < list.Count(); ++index) {
    entries.push_back({list.ValueAt(index), list.TextAt(index), index == list.Selection()});
  }
  entries.insert(entries.end(), m_unlisted.begin(), m_unlisted.end());
  SaveCustomResolutions(entries);
  Close(IDOK);
}

void CCustomResDlg::OnNameEdited() {
  m_nameTyped = !Names().Text().empty();
  EnableButtons(m_nameTyped, false);
}

void CCustomResDlg::OnEntrySelected(int index) {
  if (index == ui::kNoItem) return;
  SelectEntry(index);
  const uint32_t itemValue = List().ValueAt(index);
  m_dpi = ResolutionOf(itemValue).x;
  Numbers().SetText(std::to_string(m_dpi));
  m_nameTyped = false;
  EnableButtons(false, (itemValue & kProtectedResolution) == 0);
}

void CCustomResDlg::InsertEntry(int index, const NamedResolution& entry) const {
  Names().Insert(index, entry.name, entry.itemValue);
  List().Insert(index, entry.name, entry.itemValue);
}

void CCustomResDlg::RemoveEntry(int index) const {
  Names().Remove(index);
  List().Remove(index);
}

void CCustomResDlg::SelectEntry(int index) const {
  Names().Select(index);
  List().Select(index);
}

void CCustomResDlg::EnableButtons(bool add, bool change) const {
  Item(IDC_CUSTOM_ADD).Enable(add);
  Item(IDC_CUSTOM_REMOVE).Enable(change);
  Item(IDC_CUSTOM_REPLACE).Enable(change);
}
