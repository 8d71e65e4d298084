#include "scan/scan_job.h"

#include <algorithm>

namespace {

constexpr uint32_t kQuarterTurn = 90;

ScanWindow DescribeImage(const CapabilityEngine& engine, const Model& model) {
  const bool autoExposure = engine.Current(ICAP_AUTOBRIGHT);
  const Composition bilevel = engine.Current(XCAP_HALFTONE) ? Composition::Halftone : Composition::BlackAndWhite;
  return {.threshold = static_cast<uint8_t>(autoExposure ? 0 : std::max(1u, engine.Current(ICAP_THRESHOLD))),
          .composition = engine.Current(ICAP_PIXELTYPE) == TWPT_GRAY ? Composition::Gray : bilevel,
          .bitsPerPixel = static_cast<uint8_t>(engine.Current(ICAP_BITDEPTH)),
          .autoExposure = autoExposure,
          .useLookUpTable = engine.Current(XCAP_DEVICELUT) != 0,
          .sizeInBaseUnits = model.windowInBaseUnits};
}

// A model that feeds from the last side cannot be told otherwise, and the others' ADF feeds from the first. The
// opposite order needs the whole batch on disk, which takes spooling and a known number of pages. Their RDF can feed
// from either end.
void ChoosePageOrder(ScanJob& job, uint32_t feederType, bool descending) {
  const bool canReverse = job.spooling && job.pageCount > 0;
  const ModelTraits& traits = job.model->Traits();
  if (traits.feedsLastSideFirst) {
    job.readInReverse = canReverse && !descending;
  } else if (traits.FeedsFromEitherEnd(feederType)) {
    job.feederMode.firstSideFirst = !descending;
  } else {
    job.feederMode.firstSideFirst = true;
    job.readInReverse = canReverse && descending && job.model->reversesSpooledAdfBatch;
  }
}

void AddFeederSettings(ScanJob& job, const CapabilityEngine& engine, uint32_t feederType) {
  const bool canTurnSheets = feederType == FEEDER_RDF || job.model->Traits().adfTurnsSheets;
  job.feederMode.sides = canTurnSheets && engine.Current(XCAP_DUPLEX) ? Sides::Both : Sides::One;
  job.feederMode.continuous = job.model->Traits().alwaysContinuous || engine.Current(XCAP_CONTINUOUSSCAN);
  job.feedOrientation = engine.Current(XCAP_FEEDORIENTATION);
  job.bindingFlipped = engine.Current(XCAP_BINDING);
  job.autoOrient = engine.Current(XCAP_AUTOORIENT);
  job.spooling = engine.Current(XCAP_SPOOLING);
  job.pageCount = static_cast<int>(engine.Current(XCAP_PAGECOUNT));
  ChoosePageOrder(job, feederType, engine.Current(XCAP_SCANORDER) == SCANORDER_DESCENDING);
}

}  // namespace

ScanJob BuildScanJob(const Capabilities& capabilities) {
  const CapabilityEngine& engine = capabilities.engine;
  ScanJob job;
  job.model = capabilities.config.model;
  job.frame = engine.Frame();
  job.resolution = CurrentResolution(engine);
  job.window = DescribeImage(engine, *job.model);
  job.minWidth = engine.Current(XCAP_MINWIDTH);
  job.minLength = engine.Current(XCAP_MINLENGTH);
  job.flatbedRotation = engine.Current(XCAP_ROTATION) * kQuarterTurn;
  if (job.model->takesPaperCode) job.feederMode.paperCode = DevicePaperCode(engine.Current(XCAP_PAPERSIZE));

  const uint32_t feederType = capabilities.config.feederType;
  if (engine.Current(CAP_FEEDERENABLED) && engine.Current(CAP_AUTOFEED) && feederType != FEEDER_NONE) {
    job.paper = capabilities.CurrentPaper();
    AddFeederSettings(job, engine, feederType);
  }
  return job;
}
