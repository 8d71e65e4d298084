#include "pages/page_pref.h"

#include <commctrl.h>

#include "frame/form_view.h"
#include "pages/page_ids.h"
#include "pages/preferences.h"
#include "tarrock/iop_types.h"
#include "ui/controls.h"

namespace {

constexpr char kTextEnhanceValue[] = "TextEnhance";

bool PrefersTextEnhancement() { return GetPreferenceDword(kTextEnhanceValue).value_or(0) != 0; }

}  // namespace

CPagePref::CPagePref(CDwelDispatch& dispatch) : PropertyPage(IDD_PAGE_PREFERENCES), m_dispatch(dispatch) {}

bool CPagePref::OnInitDialog() {
  Item<ui::Button>(IDC_TEXT_ENHANCE).SetChecked(PrefersTextEnhancement());
  m_dispatch.Write(XCAP_TEXTENHANCE, false);
  m_toolTip.CreateFor(*this, {IDC_TEXT_ENHANCE});
  return true;
}

// The window scans black and white as such, and the preference holds for the scans without it that follow, also in
// this session. No application can negotiate text enhancement (it is none of the capabilities that an application
// sees), so putting the preference back replaces no application's choice.
LRESULT CPagePref::OnMessage(const ui::Message& message) {
  if (message.id == WM_DESTROY) m_dispatch.Write(XCAP_TEXTENHANCE, PrefersTextEnhancement());
  return PropertyPage::OnMessage(message);
}

bool CPagePref::OnCommand(int id, int code) {
  if (id != IDC_TEXT_ENHANCE || code != BN_CLICKED) return false;
  const LONG result = SetPreferenceDword(kTextEnhanceValue, Item<ui::Button>(id).IsChecked());
  if (result != ERROR_SUCCESS) m_dispatch.ShowSystemError(result);
  return true;
}

std::optional<LRESULT> CPagePref::OnNotify(NMHDR& header) {
  if (header.code == TTN_NEEDTEXTA) return m_dispatch.View().GetToolTipText(header);
  return PropertyPage::OnNotify(header);
}
