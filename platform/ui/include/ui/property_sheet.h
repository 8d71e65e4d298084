// A modeless property sheet that lives as a child window, and its pages. A page's window is made when the page first
// becomes active and destroyed when the page is removed, so OnInitDialog runs again after every insertion. Pages may
// be inserted and removed at any time, also while another is being made, and an index that names no page is ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace ui {

class PropertyPage : public Dialog {
 public:
  using Dialog::Dialog;

  // In place of the template's caption. To be called before the page is added.
  void SetTitle(std::string title) { m_title = std::move(title); }

 protected:
  // False keeps the user on the page.
  virtual bool OnKillActive() { return true; }

  // The sheet navigates for its pages.
  bool PreTranslate(MSG&) override { return false; }

 private:
  friend class PageSheet;

  std::string Title() const;
  bool CreateIn(WindowRef sheet);

  std::string m_title;
};

// The sheet's template holds nothing but a tab control with the id kTabControlId.
class PageSheet : public Dialog {
 public:
  static constexpr int kTabControlId = 0x3020;
  static constexpr int kNoPage = -1;

  using Dialog::Dialog;

  // The pages stay the caller's. The active page stays active; when it is removed, the one before it takes over.
  void AddPage(PropertyPage& page) { InsertPage(PageCount(), page); }
  void InsertPage(int index, PropertyPage& page);
  void RemovePage(PropertyPage& page);
  // Makes the page's window ahead of its first activation.
  void PreparePage(PropertyPage& page);

  int PageCount() const { return static_cast<int>(m_pages.size()); }
  int IndexOf(const PropertyPage& page) const;
  PropertyPage* ActivePage() const { return m_activePage; }
  // False when there is no such page or the active one refuses to be left.
  bool SetActivePage(int index);
  WindowRef TabControl() const { return Item(kTabControlId); }

 protected:
  // The sheet's window exists, and so does its first page's.
  virtual void OnInitSheet() {}

  bool OnInitDialog() final;
  LRESULT OnMessage(const Message& message) override;
  std::optional<LRESULT> OnNotify(NMHDR& header) override;

 private:
  void InsertTab(int index) const;
  bool MayLeaveActivePage() const;
  void ShowPage(PropertyPage& page);
  void LayOut() const;

  std::vector<PropertyPage*> m_pages;
  PropertyPage* m_activePage = nullptr;
};

}  // namespace ui
