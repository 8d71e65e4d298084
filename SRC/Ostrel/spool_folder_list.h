// The page's list of spool folders, which mirrors the few that the driver remembers.
#pragma once

#include "settings_page.h"

// Lists the driver's folders and selects the one in use.
void ShowSpoolFolders(const DevicePage& page);
void FillSpoolFoldersIfEmpty(const DevicePage& page);
void UseSelectedSpoolFolder(const DevicePage& page);
void BrowseForSpoolFolder(const DevicePage& page);
