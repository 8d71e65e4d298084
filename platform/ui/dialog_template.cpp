// A template is 16-bit words: a fixed header, then the menu, the window class and the caption.
#include "dialog_template.h"

#include "win/module.h"

namespace ui {
namespace {

struct HeaderLayout {
  size_t style;
  size_t length;
};
constexpr HeaderLayout kClassicHeader = {.style = 0, .length = 9};
constexpr HeaderLayout kExtendedHeader = {.style = 6, .length = 13};

// Marks the extended format, and a name that is a number. Such a name is the mark and the number.
constexpr WORD kMark = 0xFFFF;
constexpr size_t kNumberedNameLength = 2;

}  // namespace

DialogTemplate::DialogTemplate(int id) {
  const HMODULE module = win::ThisModule();
  const HRSRC resource = FindResource(module, MAKEINTRESOURCE(id), RT_DIALOG);
  if (!resource) return;
  const auto* const words = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
  m_words.assign(words, words + SizeofResource(module, resource) / sizeof(WORD));
}

bool DialogTemplate::IsExtended() const { return m_words[1] == kMark; }

size_t DialogTemplate::SkipName(size_t position) const {
  if (m_words[position] == kMark) return position + kNumberedNameLength;
  while (m_words[position] != 0) ++position;
  return position + 1;
}

std::string DialogTemplate::Caption() const {
  if (!*this) return {};
  const size_t menu = (IsExtended() ? kExtendedHeader : kClassicHeader).length;
  const auto* const caption = reinterpret_cast<const wchar_t*>(&m_words[SkipName(SkipName(menu))]);
  char text[MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, caption, -1, text, sizeof text - 1, nullptr, nullptr);
  return text;
}

void DialogTemplate::ChangeStyle(DWORD remove, DWORD add) {
  const size_t at = (IsExtended() ? kExtendedHeader : kClassicHeader).style;
  const DWORD style = (MAKELONG(m_words[at], m_words[at + 1]) & ~remove) | add;
  m_words[at] = LOWORD(style);
  m_words[at + 1] = HIWORD(style);
}

}  // namespace ui
