// Drawing tone curves, for the display and the editor alike.
#pragma once

#include <windows.h>

#include <functional>

#include "logic/tone_values.h"

// Where the curve of a channel passes at an input level.
using CurvePlace = std::function<POINT(ToneChannel channel, int level)>;

// The Master curve alone, or the three colour curves with the current one on top.
void DrawToneCurves(HDC dc, ToneChannel current, const CurvePlace& place);

void FillWithColour(HDC dc, const RECT& area, COLORREF colour);
