// Routines that the page does not use at present.
#pragma once

#include <windows.h>

// A subclass procedure that turns the keys of IDR_PAGE_KEYS into commands for the control's dialog.
LRESULT CALLBACK PageKeysSubclassProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

// Cuts "text;number" at the semicolon and returns the number; 0 when there is no semicolon.
int CutTrailingNumber(char* text);
