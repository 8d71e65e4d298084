// A copy of a dialog resource, in either of its two formats, for reading its caption and changing its style.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class DialogTemplate {
 public:
  explicit DialogTemplate(int id);

  explicit operator bool() const { return !m_words.empty(); }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

  std::string Caption() const;
  void ChangeStyle(DWORD remove, DWORD add);

 private:
  bool IsExtended() const;
  size_t SkipName(size_t position) const;

  std::vector<WORD> m_words;
};

}  // namespace ui
