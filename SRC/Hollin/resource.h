// The ids of the string table.
#pragma once

#define IDS_MANUFACTURER 0
#define IDS_PRODUCT_FAMILY 1  // also the caption of the load error
#define IDS_LOAD_ERROR 2
#define IDS_VERSION_INFO 3
#define IDS_DEVICE_NAME 4
#define IDS_PRODUCT_NAME 5
