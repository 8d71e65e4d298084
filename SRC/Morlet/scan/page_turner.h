// Finds out which way up a page lies and turns it, through the two page libraries.
// Neither is ever a reason to lose a page: what cannot be turned stays as it was read.
#pragma once

#include <optional>
#include <string>

#include "orientation/zelrdd.h"
#include "scan/page_image.h"

class PageTurner {
 public:
  // Fails without the rotation library. The recognizer may be missing.
  int Load(const std::string& folder, const std::string& deviceName);
  void Unload();

  // The clockwise degrees that put the page upright; nothing when the recognizer cannot tell.
  std::optional<uint32_t> DetectRotation(const PageImage& page, uint32_t dpi);

  // Leaves out what is not selected, since turning would move that padding in front of the picture. False when the
  // page stays as it was.
  bool Turn(PageImage& page, uint32_t degrees, const Selection& selection) const;

 private:
  win::Library LoadInstalled(const char* fileName) const;
  void BindRecognizer();

  std::string m_folder;
  std::string m_deviceName;
  win::Library m_rotation;
  win::Library m_orientation;
  zelrdd::RecognizeDirection* m_recognize = nullptr;
};
