// The entries of the library's string table.
#pragma once

#define IDS_INTERNAL_ERROR 1
#define IDS_DRIVER_CLOSES 2
#define IDS_CAPTION 3
