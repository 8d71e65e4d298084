// The system's controls, by handle. These own nothing and are made on the spot: Item<ComboBox>(id).Selection().
#pragma once

#include <cstdint>
#include <string>

#include "ui/window.h"

namespace ui {

// The index of no entry in a list.
constexpr int kNoItem = -1;

class Button : public WindowRef {
 public:
  using WindowRef::WindowRef;

  bool IsChecked() const;
  void SetChecked(bool checked = true) const;
};

class Edit : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void LimitText(int characters) const;
};

// What combo boxes and list boxes share: texts, each with a 32-bit value, and one selection.
class ItemList : public WindowRef {
 public:
  // Returns the index of the new entry.
  int Add(const std::string& text, std::uint32_t value = 0) const;
  int Insert(int index, const std::string& text, std::uint32_t value = 0) const;
  void Remove(int index) const;
  void Clear() const;

  int Count() const;
  std::string TextAt(int index) const;
  std::uint32_t ValueAt(int index) const;

  // Searches answer the first match or kNoItem. Case does not count.
  int FindValue(std::uint32_t value) const;
  int FindPrefix(const std::string& prefix) const;
  int FindExact(const std::string& text) const;

  int Selection() const;
  // kNoItem clears the selection.
  void Select(int index) const;

  struct Messages;

 protected:
  ItemList(HWND handle, const Messages& messages) : WindowRef(handle), m_messages(&messages) {}

 private:
  const Messages* m_messages;
};

class ComboBox : public ItemList {
 public:
  static constexpr int kEditId = 1001;

  explicit ComboBox(HWND handle);

  Edit EditPart() const { return Item<Edit>(kEditId); }
  void LimitText(int characters) const;
};

class ListBox : public ItemList {
 public:
  explicit ListBox(HWND handle);
};

class Trackbar : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void SetRange(int minimum, int maximum) const;
  void SetTickFrequency(int frequency) const;
  void SetPageSize(int size) const;
  int Position() const;
  void SetPosition(int position) const;
};

class ProgressBar : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void SetPosition(int position) const;
};

class UpDown : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void SetRange(int minimum, int maximum) const;
};

}  // namespace ui
