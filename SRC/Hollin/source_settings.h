// Who the source is and where its protocol manager lies. The registry section is named after the folder that holds
// the data source, so that one machine can have several.
#pragma once

#include <string>

#include "twain/twain.h"

struct SourceSettings {
  TW_IDENTITY identity;  // with an Id of 0
  std::string deviceName;
  std::string installDirectory;  // empty only for a data source in the root of a drive
  std::string managerPath;
};

// Reads the registry anew. Without the section, it gives the defaults and leaves a copy of them in the user's keys.
SourceSettings LoadSourceSettings();
