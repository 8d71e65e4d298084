// The sheet is a tab control with the active page's dialog lying over it. The system's own sheet cannot lose a page
// while it makes another, which ours has to.
#include "ui/property_sheet.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "dialog_template.h"

namespace ui {
namespace {

constexpr int kMargin = 2;

}  // namespace

std::string PropertyPage::Title() const { return m_title.empty() ? DialogTemplate(TemplateId()).Caption() : m_title; }

bool PropertyPage::CreateIn(WindowRef sheet) {
  DialogTemplate page(TemplateId());
  if (!page) return false;
  page.ChangeStyle(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DISABLED | WS_VISIBLE | DS_MODALFRAME,
                   WS_CHILD | DS_CONTROL);
  if (!CreateFromTemplate(page.Get(), sheet)) return false;
  SetText(Title());
  return true;
}

void PageSheet::InsertPage(int index, PropertyPage& page) {
  if (IndexOf(page) != kNoPage) return;
  index = std::clamp(index, 0, PageCount());
  m_pages.insert(m_pages.begin() + index, &page);
  InsertTab(index);
  if (m_activePage) TabControl().Send(TCM_SETCURSEL, IndexOf(*m_activePage));
}

void PageSheet::RemovePage(PropertyPage& page) {
  const int index = IndexOf(page);
  if (index == kNoPage) return;
  m_pages.erase(m_pages.begin() + index);
  TabControl().Send(TCM_DELETEITEM, index);
  if (m_activePage == &page && !m_pages.empty()) ShowPage(*m_pages[std::max(index - 1, 0)]);
  if (m_activePage == &page) m_activePage = nullptr;
  if (m_activePage) TabControl().Send(TCM_SETCURSEL, IndexOf(*m_activePage));
  page.Destroy();
}

void PageSheet::PreparePage(PropertyPage& page) {
  if (!page.Exists()) page.CreateIn(*this);
}

int PageSheet::IndexOf(const PropertyPage& page) const {
  const auto found = std::ranges::find(m_pages, &page);
  return found == m_pages.end() ? kNoPage : found - m_pages.begin();
}

bool PageSheet::SetActivePage(int index) {
  if (!Exists() || index < 0 || index >= PageCount()) return false;
  PropertyPage& page = *m_pages[index];
  if (&page != m_activePage && !MayLeaveActivePage()) return false;
  ShowPage(page);
  return true;
}

bool PageSheet::OnInitDialog() {
  for (int index = 0; index < PageCount(); ++index) InsertTab(index);
  SetActivePage(0);
  OnInitSheet();
  return false;
}

LRESULT PageSheet::OnMessage(const Message& message) {
  switch (message.id) {
    case WM_SIZE:
      LayOut();
      return 0;
    case PSM_SETCURSEL:
      return SetActivePage(message.wParam);
    case PSM_GETTABCONTROL:
      return reinterpret_cast<LRESULT>(TabControl().Handle());
    case PSM_GETCURRENTPAGEHWND:
      return reinterpret_cast<LRESULT>(m_activePage ? m_activePage->Handle() : nullptr);
    default:
      return Dialog::OnMessage(message);
  }
}

std::optional<LRESULT> PageSheet::OnNotify(NMHDR& header) {
  if (header.idFrom != kTabControlId) return std::nullopt;
  if (header.code == TCN_SELCHANGING) return !MayLeaveActivePage();
  if (header.code != TCN_SELCHANGE) return std::nullopt;
  const int index = TabControl().Send(TCM_GETCURSEL);
  if (index >= 0 && index < PageCount()) ShowPage(*m_pages[index]);
  return 0;
}

void PageSheet::InsertTab(int index) const {
  std::string title = m_pages[index]->Title();
  TCITEMA tab = {};
  tab.mask = TCIF_TEXT;
  tab.pszText = title.data();
  TabControl().Send(TCM_INSERTITEMA, index, &tab);
}

bool PageSheet::MayLeaveActivePage() const { return !m_activePage || m_activePage->OnKillActive(); }

void PageSheet::ShowPage(PropertyPage& page) {
  PropertyPage* const previous = std::exchange(m_activePage, &page);
  PreparePage(page);
  TabControl().Send(TCM_SETCURSEL, IndexOf(page));
  LayOut();
  page.BringToTop();
  page.Show();
  if (!previous || previous == &page) return;
  if (previous->IsOrContains(Focused())) TabControl().Focus();
  previous->Show(false);
}

void PageSheet::LayOut() const {
  RECT area = Inflated(ClientRect(), -kMargin, -kMargin);
  TabControl().Move(area);
  TabControl().Send(TCM_ADJUSTRECT, FALSE, &area);
  if (m_activePage) m_activePage->Move(area);
}

}  // namespace ui
