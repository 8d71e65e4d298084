// What the window remembers between openings: its place, its rulers and its units, kept machine-wide for each driver.
#pragma once

#include <windows.h>

#include <string>

class WindowSettings {
 public:
  explicit WindowSettings(const std::string& driverName);

  // Needs read access only, so it also serves a user who may not write the key.
  DWORD Read(const char* name, DWORD fallback) const;
  // Both writes give the system's error code.
  DWORD Write(const char* name, DWORD value) const;

  // Never smaller than LeastWindowSize, and never off the screen.
  RECT ReadPlacement() const;
  DWORD WritePlacement(const RECT& place) const;

 private:
  std::string m_section;
};

SIZE LeastWindowSize();
