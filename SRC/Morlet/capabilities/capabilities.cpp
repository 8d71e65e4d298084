// A saved value that is missing, or that its capability refuses, leaves the capability as it was. So whatever
// depends on a setting is derived from the capability, never from the saved value.
#include "capabilities/capabilities.h"

#include "capabilities/feeder_switch.h"

namespace {

void ChooseTable(Capabilities& capabilities) {
  const ScannerModel model = capabilities.config.model->number;
  const uint32_t configured = capabilities.config.feederType;
  const auto feeder = configured <= FEEDER_ADF ? static_cast<FeederType>(configured) : FEEDER_NONE;
  // The settings that are not saved last for as long as the driver is loaded.
  if (capabilities.engine.HasTable() && model == capabilities.model && feeder == capabilities.fittedFeeder) return;
  capabilities.model = model;
  capabilities.fittedFeeder = feeder;
  capabilities.engine.UseTable(BuildCapabilityTable(model, feeder));
}

// From the image type that the table kept, so that a refused or missing "Mode" cannot leave depth and type at odds.
void FollowImageType(CapabilityEngine& engine) {
  const ImageTypeMeaning* meaning = FindImageType(engine.Current(XCAP_IMAGETYPE));
  if (!meaning) return;
  engine.Set(ICAP_BITDEPTH, meaning->depth);
  engine.Set(ICAP_PIXELTYPE, meaning->pixelType);
}

int LoadSettings(Capabilities& capabilities) {
  CapabilityEngine& engine = capabilities.engine;
  const bool useFeeder = capabilities.saved.Read(CAP_AUTOFEED) == 1u && capabilities.fittedFeeder != FEEDER_NONE;
  engine.Set(CAP_AUTOFEED, useFeeder);
  engine.Set(CAP_FEEDERENABLED, useFeeder);
  if (const int error = ApplyFeederState(capabilities, useFeeder)) return error;

  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (row.load != CapLoad::AsSaved) continue;
    if (const auto value = capabilities.saved.Read(row.id)) engine.Set(row.id, *value);
  }
  engine.Set(XCAP_CONTINUOUSSCAN, 1);
  engine.Set(XCAP_PAGECOUNTMODE, 0);
  FollowImageType(engine);
  FitFrameToPaper(capabilities, useFeeder);
  capabilities.saved.AdoptCurrent();
  return 0;
}

}  // namespace

int InitCapabilities(Capabilities& capabilities) {
  ChooseTable(capabilities);
  const int error = LoadSettings(capabilities);
  capabilities.engine.ClearQueue();  // the client reads everything afresh
  return error;
}
