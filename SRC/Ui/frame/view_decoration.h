// The drawn parts of the form view.
#pragma once

#include <windows.h>

// The rounded black line along the view's edge.
void DrawViewOutline(HDC dc, const RECT& client);

// The raised mount, with its sunken opening, around the preview and its rulers.
void DrawPreviewMount(HDC dc, const RECT& opening);
