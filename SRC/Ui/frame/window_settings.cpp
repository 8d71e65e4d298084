// Single registry values under the product's key.
#include "frame/window_settings.h"

#include <climits>
#include <utility>

#include "pages/preferences.h"
#include "ui/geometry.h"
#include "win/gdi.h"

namespace {

// Keeps the window's numbers in a registry section named after the driver, and turns four of them,
// X, Y, W and H, into the place where the window opens. ReadPlacement yields a usable rectangle
// even from an empty section: sizes are clamped, and a place that no monitor shows is moved to the
// top left corner.
constexpr int kLargeFontsDpi = 100;
constexpr SIZE kLeastSize = {640, 480};
constexpr SIZE kLeastSizeWithLargeFonts = {700, 585};

}  // namespace

SIZE LeastWindowSize() {
  return GetDeviceCaps(win::WindowDc(nullptr), LOGPIXELSX) >= kLargeFontsDpi ? kLeastSizeWithLargeFonts : kLeastSize;
}

WindowSettings::WindowSettings(const std::string& driverName) : m_section(driverName) {}

DWORD WindowSettings::Read(const char* name, DWORD fallback) const {
  DWORD value = 0;
  DWORD size = sizeof value;
  // A value of another type than REG_DWORD fails here just like a missing one, and both give the
  // fallback.
  const LSTATUS status = RegGetValueA(HKEY_LOCAL_MACHINE, ProductSectionPath(m_section.c_str()).c_str(), name,
                                      RRF_RT_DWORD, nullptr, &value, &size);
  return status == ERROR_SUCCESS ? value : fallback;
}

DWORD WindowSettings::Write(const char* name, DWORD value) const {
  return SetProductValue(m_section.c_str(), name, REG_DWORD, &value, sizeof value);
}

RECT WindowSettings::ReadPlacement() const {
  const SIZE least = LeastWindowSize();
  // A missing size reads as 0 and is raised to the least, which at 96 dpi makes the width 640.
  const SIZE size = {std::clamp<LONG>(Read("W", 0), least.cx, SHRT_MAX),
                     std::clamp<LONG>(Read("H", 0), least.cy, SHRT_MAX)};
  // Places left of or above the main monitor are negative: -200 is stored as 4294967096, and the
  // cast makes it -200 again.
  const POINT corner = {static_cast<LONG>(Read("X", 0)), static_cast<LONG>(Read("Y", 0))};
  const bool beyondScreen = corner.x >= GetSystemMetrics(SM_CXSCREEN) || corner.y >= GetSystemMetrics(SM_CYSCREEN);
  if (beyondScreen) return ui::RectAt({}, size);
  const RECT place = ui::RectAt(corner, size);
  return MonitorFromRect(&place, MONITOR_DEFAULTTONULL) ? place : ui::RectAt({}, size);
}

DWORD WindowSettings::WritePlacement(const RECT& place) const {
  const std::pair<const char*, LONG> values[] = {
      {"X", place.left}, {"Y", place.top}, {"W", ui::Width(place)}, {"H", ui::Height(place)}};
  for (const auto& [name, value] : values) {
    if (const DWORD error = Write(name, value); error != ERROR_SUCCESS) return error;
  }
  return ERROR_SUCCESS;
}
