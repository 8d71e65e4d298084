// The size of the image that Scan would make, shown in the status bar and on the Main page, in red when the scanner's
// memory cannot hold it. It is drawn over both places, because neither control can colour its own text.
#pragma once

#include <cstdint>

#include "frame/dispatch.h"
#include "ui/status_bar.h"

struct ImageSize {
  std::uint32_t bytes = 0;
  bool fitsDevice = true;
};

ImageSize AskImageSize(const CDwelDispatch& dispatch);
void DrawImageSizePane(const ImageSize& size, const ui::StatusBar& statusBar, ui::WindowRef mainPage);
