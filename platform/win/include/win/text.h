// Text helpers. None of them depends on the host's locale.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <span>
#include <string>
#include <string_view>

namespace win {

// For whole numbers and texts; FormatDecimal writes fractions.
[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* format, ...);
std::string FormatList(const char* format, va_list arguments);

std::string FormatDecimal(double value, int decimals, char separator = '.');

// The number at the start of the text, 0 when there is none.
double ParseDecimal(std::string_view text, char separator = '.');
char UserDecimalSeparator();

// Cuts the text to fit and always terminates it.
void CopyText(std::span<char> target, std::string_view text);

// The text in a fixed field that may lack its terminator.
std::string_view FieldText(std::span<const char> field);

std::string WindowText(HWND window);
std::string SystemErrorText(DWORD error);

}  // namespace win
