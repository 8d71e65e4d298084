// What may become of the marked area, as functions of values. A ratio is width / height, or 0 when it is not locked.
#pragma once

#include <windows.h>

#include "ui/rect_tracker.h"

// During a drag, in client pixels: keeps the rectangle within the bounds and at the ratio.
RECT ConstrainDrag(RECT rect, ui::Grip grip, const RECT& bounds, double ratio);

// After a drag, in preview pixels: both give a normalised rectangle the least size, up to the right and bottom limits.
// A new one grows towards the mouse; a changed one pushes back the edge that was moved.
RECT EnlargeNewSelection(const RECT& band, POINT mouse, POINT limits, double ratio);
RECT EnlargeChangedSelection(const RECT& changed, const RECT& previous, POINT limits, double ratio);

// The same piece of the original after its image, of the given size, is turned or mirrored.
RECT TurnedLeft(const RECT& selection, SIZE image);
RECT TurnedRight(const RECT& selection, SIZE image);
RECT Mirrored(const RECT& selection, SIZE image);
