// How the Adjust page looks: where its controls go, their pictures, and which of them each mode shows.
#pragma once

#include "ui/resources.h"
#include "ui/window.h"

void SetToneBitmaps(ui::WindowRef page, ui::ControlBitmaps& bitmaps);
// Makes the curve area square and places what the template cannot place in pixels. Needs the bitmaps' sizes.
void ArrangeTonePage(ui::WindowRef page);

ui::WindowSpec CurveEditorSpec(ui::WindowRef page);
ui::WindowSpec CurveDisplaySpec(ui::WindowRef page);
ui::WindowSpec MarkerStripSpec(ui::WindowRef page);

// Once those exist: the frame would otherwise clip the windows that lie inside it.
void SinkCurveFrame(ui::WindowRef page);

// `mode` is the id of a mode's button.
void ShowModeControls(ui::WindowRef page, int mode, bool withChannel);

void DrawOutputLabel(ui::WindowRef page, const DRAWITEMSTRUCT& item);
