// The Main page's Image Type list, which also decides whether the sheet has an Adjust page.
#pragma once

#include "frame/dispatch.h"
#include "ui/controls.h"
#include "ui/dialog.h"

class ImageTypeList {
 public:
  ImageTypeList(CDwelDispatch& dispatch, const ui::Dialog& page) : m_dispatch(dispatch), m_page(page) {}

  void Initialize();
  bool OnCommand(int id, int code);
  void ShowStatus() const;

 private:
  ui::ComboBox Box() const;
  void FillImageTypeList() const;
  int FirstChoice() const;
  void OnImageTypeSelChange();
  void ShowTonePage(bool show) const;

  CDwelDispatch& m_dispatch;
  const ui::Dialog& m_page;
};
