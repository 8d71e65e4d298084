// The scanner's settings with everything that their procedures work on.
#pragma once

#include <functional>

#include "capabilities/capability_engine.h"
#include "capabilities/papers.h"
#include "capabilities/saved_settings.h"

// The two capabilities that only the device can answer.
struct DeviceQueries {
  std::function<bool()> isOnline;
  std::function<int()> feederLoaded;  // 1, 0, or a negative failure
};

struct Capabilities {
  Capabilities(const Client& client, DeviceConfig& config, DeviceQueries queries)
      : client(client), config(config), queries(std::move(queries)) {}

  std::optional<PaperInfo> CurrentPaper() const { return ReadPaper(config.installDir, engine.Current(XCAP_PAPERSIZE)); }

  const Client& client;
  DeviceConfig& config;
  const DeviceQueries queries;
  CapabilityEngine engine{*this, client};
  SavedSettings saved{engine, config.key};

  // What the table was chosen for.
  ScannerModel model = MODEL_ZEL410;
  FeederType fittedFeeder = FEEDER_NONE;

  bool frameKept = false;  // the next change of CAP_AUTOFEED leaves the frame as the client set it
};

// Chooses the table for the configured model and feeder, and loads the saved settings into it.
int InitCapabilities(Capabilities& capabilities);
