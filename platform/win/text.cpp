/*
 * Formats and parses text, and moves it between strings, fixed buffers and Win32 calls.
 */
#include "win/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace win {

std::string FormatList(const char* format, va_list arguments) {
  va_list again;
  // Measuring uses up an argument list, so it works on a copy and leaves the original for the
  // writing. A formatting error counts as length 0.
  va_copy(again, arguments);
  std::string text(std::max(std::vsnprintf(nullptr, 0, format, again), 0), '\0');
  va_end(again);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatList(format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatDecimal(double value, int decimals, char separator) {
  // The separator is found by counting from the end: 12.50 with two decimals has 5 characters, so
  // it sits at 5 - 2 - 1 = 2. Infinity and NaN have none to replace.
  std::string text = Format("%.*f", decimals, value);
  // The formatter wrote the host's separator.
  if (decimals > 0 && std::isfinite(value)) text[text.size() - decimals - 1] = separator;
  return text;
}

double ParseDecimal(std::string_view text, char separator) {
  // In blank text nothing is found and the position is npos, which the minimum turns into the
  // whole length.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  // One division of two exact numbers rounds correctly.
  double digits = 0;
  // Grows tenfold with each fraction digit: 1.25 ends as 125 / 100. Without digits the result is 0
  // / 1.
  double scale = 1;
  bool inFraction = false;
  for (const char c : text) {
    if (c == separator && !inFraction) {
      inFraction = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      if (inFraction) scale *= 10;
    } else {
      // Anything else ends the number, a second separator included, so "12 mm" gives 12.
      break;
    }
  }
  return (negative ? -digits : digits) / scale;
}

char UserDecimalSeparator() {
  char separator[4];
  // The count includes the terminator, so more than 1 means that there is a separator.
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 1 ? separator[0] : '.';
}

void CopyText(std::span<char> target, std::string_view text) {
  // At most one less than the target's size is copied, which leaves room for the terminator.
  if (!target.empty()) target[text.copy(target.data(), target.size() - 1)] = '\0';
}

// The view points into the field and must not outlive it.
std::string_view FieldText(std::span<const char> field) { return {field.begin(), std::ranges::find(field, '\0')}; }

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window), '\0');
  // The reported length may exceed the real one, so the text is cut to what was copied.
  text.resize(GetWindowTextA(window, text.data(), text.size() + 1));
  return text;
}

std::string SystemErrorText(DWORD error) {
  char buffer[MAX_PATH + 1];
  // Some messages hold placeholders such as %1; as no arguments are passed, these must be left as
  // they are.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      buffer, sizeof buffer, nullptr);
  return std::string(buffer, length);
}

}  // namespace win
