// Resource and command ids of the frame, the view and the preview. The resource compiler reads this file too.
#pragma once

// The icon and the toolbar's bitmap.
#define IDR_MAINFRAME 128
#define IDR_SHEET_KEYS 185

#define IDD_ABOUT 100
#define IDD_VIEW 101
#define IDD_SHEET 102

#define IDC_SCAN 1091
#define IDC_PREVIEW 1092
#define IDC_PICVIEW 1094
#define IDC_HRULER 1118
#define IDC_VRULER 1122
#define IDC_SHIELD 999
#define IDC_ABOUT_VERSION 1137
#define IDC_ABOUT_PICTURE 1147
#define IDC_TOOLBAR 0xE800
#define IDC_STATUS_BAR 0xE801
#define IDC_VIEW 0xE900
#define IDC_SHEET_TABS 0x3020

// Each of the view's pictures is shown by a static with the picture's id.
#define IDB_CORNER_BOTTOM_RIGHT 157
#define IDB_LOGO 158
#define IDB_CORNER_TOP_RIGHT 159
#define IDB_CORNER_BOTTOM_LEFT 161
#define IDB_LOGO_STRIP 4014
#define IDB_ABOUT 180
#define IDB_CREDITS 181

#define IDCUR_PICK_BLACK 142
#define IDCUR_PICK_MID 144
#define IDCUR_PICK_WHITE 146
#define IDCUR_MOVE 165
#define IDCUR_ZOOM_IN 147
#define IDCUR_ZOOM_OUT 148
#define IDCUR_ZOOM_BOTH 184
#define IDCUR_SWAPPED_ZOOM_IN 186
#define IDCUR_SWAPPED_ZOOM_BOTH 187
#define IDCUR_SWAPPED_ZOOM_OUT 188

#define ID_SYSTEM_ABOUT 32
#define ID_SYSTEM_SHOW_TOOLBAR 332
#define ID_INVERT 32772
#define ID_MOVE_TOOL 32773
#define ID_ZOOM_TOOL 32774
#define ID_MIRROR 32775
#define ID_CROP_TOOL 32776
#define ID_RULERS 32777
#define ID_ROTATE_RIGHT 32779
#define ID_ROTATE_LEFT 32780
#define ID_CLEAR_PREVIEW 32781
#define ID_PRESS_FOCUSED 32783
#define ID_ESCAPE 32784
#define ID_CLEAR_SELECTION 32785
#define ID_HELP_FINDER 57664
#define ID_HELP 57670

// Status bar panes. The string of each is the widest text that it must hold.
#define ID_PANE_IMAGE_TYPE 4015
#define ID_PANE_WIDTH 4016
#define ID_PANE_HEIGHT 4017
#define ID_PANE_RESOLUTION 4018
#define ID_PANE_IMAGE_SIZE 4019

#define IDS_TOOLBAR_TITLE 1008
#define IDS_WHITE_POINT 1022
#define IDS_MID_POINT 1025
#define IDS_BLACK_POINT 1027
#define IDS_KILOBYTES 1029
#define IDS_MENU_ABOUT 1088
#define IDS_CANCEL 4027
#define IDS_PREVIEW 4028
#define IDS_MENU_SHOW_TOOLBAR 4039
#define IDS_APP_TITLE 57344
#define IDS_PROFILE_KEY 57348
#define IDS_DEVICE_MEMORY 61218
#define IDS_NO_HELP 61220
