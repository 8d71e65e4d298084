// Operations that make a new image from an instance's rectangle, and inversion, which works in place.
#pragma once

#include <span>

#include "imaging/imaging.h"
#include "imaging/progress.h"

namespace imaging {

enum class Orientation : int { Keep = 0, Mirror = 1, Flip = 2, TurnLeft = 4, TurnRight = 5, TurnHalf = 6 };
enum class Dithering : int { ErrorDiffusion = 0, Ordered = 1 };

// Switches for red, green and blue. An image with one channel counts as selected when any of them is on.
using Channels = std::array<bool, kColorSamples>;

// Top left, top right, bottom right, bottom left.
using Corners = std::span<const POINT, 4>;

Handle Orient(const Instance& instance, Orientation orientation, Progress* progress);

// Each new pixel is the old one under its centre, so no level appears that was not there.
Handle Scale(const Instance& instance, unsigned width, unsigned height);

// Turns to the left on a white ground. origin receives the place of the old top left corner.
Handle Rotate(const Instance& instance, unsigned degrees, POINT* origin, Progress* progress);

// Draws the rectangle in perspective, on a white ground, into the bounds of four corners of a convex shape.
Handle Distort(const Instance& instance, Corners corners, Progress* progress);

Handle ConvertClass(const Instance& instance, ImageClass imageClass);
Handle ConvertToPalette(const Instance& instance, int firstIndex, int colors);
Handle Dither(const Instance& instance, Dithering method);

// A palette image is inverted through its palette, and so only as a whole.
int Invert(Instance& instance, Channels channels);

}  // namespace imaging
