// Custom Resolutions, where the user keeps named resolutions. The Name box and the list hold the same entries in the
// same order, and nothing is stored before OK.
#pragma once

#include <optional>
#include <vector>

#include "pages/deferred_error.h"
#include "pages/input_controls.h"
#include "pages/resolution_store.h"
#include "ui/controls.h"
#include "ui/tool_tip.h"

class CCustomResDlg : public ui::Dialog {
 public:
  CCustomResDlg(CDwelDispatch& dispatch, const ResolutionLimits& limits);
  ~CCustomResDlg() override;

 protected:
  bool OnInitDialog() override;
  LRESULT OnMessage(const ui::Message& message) override;
  bool OnCommand(int id, int code) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  ui::ComboBox Names() const;
  ui::ComboBox Numbers() const;
  ui::ListBox List() const;

  void FillLists();
  void FillNumbers();

  bool OnButton(int id);
  void OnNumberEvent(int code);
  void OnAdd();
  void OnReplace();
  void OnRemove();
  void OnSaveAndClose();
  void OnNameEdited();
  void OnEntrySelected(int index);

  // False when an error is on its way to the user.
  bool CommitResolutionText();
  NamedResolution TypedEntry() const;
  void InsertEntry(int index, const NamedResolution& entry) const;
  void RemoveEntry(int index) const;
  void SelectEntry(int index) const;
  void EnableButtons(bool add, bool change) const;

  CDwelDispatch& m_dispatch;
  const ResolutionLimits m_limits;
  CNumCombo m_digitsOnly{m_dispatch};
  DeferredError m_error{m_dispatch, *this};
  ui::ToolTip m_toolTip;

  // What the scanner cannot take as it is set up now. These are not shown, and are stored again with the rest.
  std::vector<NamedResolution> m_unlisted;
  uint32_t m_dpi;
  bool m_nameTyped = false;
};
