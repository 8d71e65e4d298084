// The buttons that show a picture instead of a text. Each fits its picture, whatever the size of the dialog font.
#pragma once

#include "ui/geometry.h"
#include "ui/window.h"

constexpr SIZE kPictureButtonSize = {23, 23};

// Gives the button that size, with its top left corner at the point.
inline void PlacePictureButton(ui::WindowRef button, POINT topLeft) {
  button.Move(ui::RectAt(topLeft, kPictureButtonSize));
}

// The same, around the middle of the place that the template gave it.
inline void CentrePictureButton(ui::WindowRef button) {
  const RECT place = button.RectInParent();
  PlacePictureButton(button, {(place.left + place.right) / 2 - kPictureButtonSize.cx / 2,
                              (place.top + place.bottom) / 2 - kPictureButtonSize.cy / 2});
}

inline void SizePictureButton(ui::WindowRef button) { button.Resize(kPictureButtonSize); }
