// The messages behind the controls' operations.
#include "ui/controls.h"

#include <commctrl.h>

namespace ui {

// Turns each operation on a control into window messages passed through Send. Combo boxes and list
// boxes share the ItemList code: their constructors hand it a table of message numbers, and its
// methods look up the message they need there. The controls themselves hold the texts, values and
// positions.
bool Button::IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }

void Button::SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

// Limits what the user can enter; text set by the program may be longer.
void Edit::LimitText(int characters) const { Send(EM_LIMITTEXT, characters); }

// Both tables below fill this by position, and all fields have one type, so a swapped or inserted
// field compiles and sends the wrong message.
struct ItemList::Messages {
  UINT add, insert, remove, clear, count, textLength, text, getValue, setValue, findPrefix, findExact, selection,
      select;
};

namespace {

constexpr ItemList::Messages kComboBoxMessages = {
    CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,    CB_GETCOUNT,  CB_GETLBTEXTLEN, CB_GETLBTEXT,
    CB_GETITEMDATA, CB_SETITEMDATA,  CB_FINDSTRING,   CB_FINDSTRINGEXACT, CB_GETCURSEL, CB_SETCURSEL};

constexpr ItemList::Messages kListBoxMessages = {
    LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,    LB_GETCOUNT,  LB_GETTEXTLEN, LB_GETTEXT,
    LB_GETITEMDATA, LB_SETITEMDATA,  LB_FINDSTRING,   LB_FINDSTRINGEXACT, LB_GETCURSEL, LB_SETCURSEL};

}  // namespace

int ItemList::Add(const std::string& text, std::uint32_t value) const {
  // A sorted control chooses the place itself, so the value must go to the index it returns.
  const int index = Send(m_messages->add, 0, text.c_str());
  Send(m_messages->setValue, index, static_cast<LPARAM>(value));
  return index;
}

int ItemList::Insert(int index, const std::string& text, std::uint32_t value) const {
  // An index of -1 appends, so the control's answer replaces the argument before the value is
  // stored.
  index = Send(m_messages->insert, index, text.c_str());
  Send(m_messages->setValue, index, static_cast<LPARAM>(value));
  return index;
}

// Later items move down by one, so indexes kept from before no longer fit.
void ItemList::Remove(int index) const { Send(m_messages->remove, index); }

void ItemList::Clear() const { Send(m_messages->clear); }

int ItemList::Count() const { return Send(m_messages->count); }

std::string ItemList::TextAt(int index) const {
  const int length = Send(m_messages->textLength, index);
  // Covers both an empty text and the negative answer to a bad index.
  if (length <= 0) return {};
  // The length leaves out the terminator, which lands in the string's own closing null.
  std::string text(length, '\0');
  Send(m_messages->text, index, text.data());
  // The reported length may exceed the real one, so the result is cut at the first null.
  return text.c_str();
}

std::uint32_t ItemList::ValueAt(int index) const { return Send(m_messages->getValue, index); }

// Gives the first match: 7 among 3, 7, 7 is found at 1. It sends two messages per item passed.
int ItemList::FindValue(std::uint32_t value) const {
  for (int index = 0; index < Count(); ++index) {
    if (ValueAt(index) == value) return index;
  }
  return kNoItem;
}

// Case is ignored, so "ab" finds "Abc". Without a control the answer is kNoItem, whatever Send
// would give.
int ItemList::FindPrefix(const std::string& prefix) const {
  return Exists() ? Send(m_messages->findPrefix, kNoItem, prefix.c_str()) : kNoItem;
}

// The whole text must match, though still without regard to case.
int ItemList::FindExact(const std::string& text) const {
  return Exists() ? Send(m_messages->findExact, kNoItem, text.c_str()) : kNoItem;
}

int ItemList::Selection() const { return Exists() ? Send(m_messages->selection) : kNoItem; }

// The control sends its parent no selection-change notification for this.
void ItemList::Select(int index) const { Send(m_messages->select, index); }

ComboBox::ComboBox(HWND handle) : ItemList(handle, kComboBoxMessages) {}

void ComboBox::LimitText(int characters) const { Send(CB_LIMITTEXT, characters); }

ListBox::ListBox(HWND handle) : ItemList(handle, kListBoxMessages) {}

void Trackbar::SetRange(int minimum, int maximum) const {
  // FALSE holds back the redraw until the maximum is set as well.
  Send(TBM_SETRANGEMIN, FALSE, minimum);
  Send(TBM_SETRANGEMAX, TRUE, maximum);
}

void Trackbar::SetTickFrequency(int frequency) const { Send(TBM_SETTICFREQ, frequency); }

// This message takes its size in the second parameter, hence the 0.
void Trackbar::SetPageSize(int size) const { Send(TBM_SETPAGESIZE, 0, size); }

int Trackbar::Position() const { return Send(TBM_GETPOS); }

void Trackbar::SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }

void ProgressBar::SetPosition(int position) const { Send(PBM_SETPOS, position); }

// The 32-bit form of the message, so the limits are not cut to 16 bits.
void UpDown::SetRange(int minimum, int maximum) const { Send(UDM_SETRANGE32, minimum, maximum); }

}  // namespace ui
