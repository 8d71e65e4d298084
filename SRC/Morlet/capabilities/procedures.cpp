#include "capabilities/procedures.h"

#include <algorithm>
#include <utility>

#include "capabilities/feeder_switch.h"
#include "errors/driver_error.h"

namespace {

struct Axis {
  uint32_t capability;
  uint32_t Resolution::*resolution;
  uint32_t DrvCapFrame::*start;
  uint32_t DrvCapFrame::*extent;
};

constexpr Axis kXAxis{ICAP_XRESOLUTION, &Resolution::x, &DrvCapFrame::left, &DrvCapFrame::width};
constexpr Axis kYAxis{ICAP_YRESOLUTION, &Resolution::y, &DrvCapFrame::top, &DrvCapFrame::height};

void MoveFrame(Capabilities& capabilities, const DrvCapFrame& frame) {
  capabilities.engine.SetFrame(frame);
  capabilities.engine.Queue(SCANEVENT_VALUECHANGED, ICAP_FRAMES);
  capabilities.saved.StoreSavedFrame(frame);
}

// The frame is in pixels, so it is rescaled to cover the same area.
int ChangeResolution(Capabilities& capabilities, const Axis& axis, uint32_t dpi) {
  const uint32_t oldDpi = capabilities.engine.Current(axis.capability);
  capabilities.engine.Set(axis.capability, dpi);
  SavedSettings& saved = capabilities.saved;
  if (saved.writeThrough || saved.frameUpdate) saved.resolution.*axis.resolution = dpi;

  DrvCapFrame frame = capabilities.engine.Frame();
  frame.*axis.start = Rescale(frame.*axis.start, oldDpi, dpi);
  frame.*axis.extent = Rescale(frame.*axis.extent, oldDpi, dpi);
  MoveFrame(capabilities, frame);
  return saved.Write(axis.capability, dpi);
}

bool IsFeederEnabled(const Capabilities& capabilities) { return capabilities.engine.Current(CAP_FEEDERENABLED) == 1; }

// Both feeder capabilities say where the next page comes from, so a change of one carries the other with it, and with
// them the papers and the bed of that place. `follower` is the one that the client did not set.
int SwitchFeeder(Capabilities& capabilities, bool useFeeder, uint32_t follower) {
  CapabilityEngine& engine = capabilities.engine;
  if (const int error = ApplyFeederState(capabilities, useFeeder)) return error;
  engine.Set(CAP_FEEDERENABLED, useFeeder);
  engine.Set(CAP_AUTOFEED, useFeeder);
  engine.Queue(SCANEVENT_VALUECHANGED, follower);
  return 0;
}

}  // namespace

// A feeder that the application took out of use stays out of it until the application puts it back.
int ChangeFeeder(Capabilities& capabilities, uint32_t autoFeed) {
  if (autoFeed && capabilities.config.feederType == FEEDER_NONE) return DRVERR_NOTINLIST;
  if (const int error = SwitchFeeder(capabilities, autoFeed == 1, CAP_FEEDERENABLED)) return error;
  if (!std::exchange(capabilities.frameKept, false)) FitFrameToPaper(capabilities, autoFeed);
  return capabilities.saved.Write(CAP_AUTOFEED, autoFeed);
}

// The application's choice lasts for this session only: "UseFeeder" keeps the user's. An application may take the
// feeder out of use for one scan and put it back, so a frame that it set stays through both.
int EnableFeeder(Capabilities& capabilities, uint32_t enabled) {
  if (enabled) {
    capabilities.config.ReloadFeederType();
  } else {
    capabilities.config.ClearFeederType();
  }
  const bool useFeeder = enabled == 1;
  if (useFeeder == (capabilities.engine.Current(CAP_AUTOFEED) == 1)) return 0;
  if (const int error = SwitchFeeder(capabilities, useFeeder, CAP_AUTOFEED)) return error;
  if (!capabilities.frameKept) FitFrameToPaper(capabilities, useFeeder);
  return 0;
}

int ChangePaper(Capabilities& capabilities, uint32_t paper) {
  if (const int error = capabilities.saved.Write(XCAP_PAPERSIZE, paper)) return error;
  capabilities.engine.Set(XCAP_PAPERSIZE, paper);
  if (const auto info = capabilities.CurrentPaper()) {
    MoveFrame(capabilities, info->upright.FrameAt(CurrentResolution(capabilities.engine)));
  }
  return 0;
}

int ChangeXResolution(Capabilities& capabilities, uint32_t dpi) { return ChangeResolution(capabilities, kXAxis, dpi); }

int ChangeYResolution(Capabilities& capabilities, uint32_t dpi) { return ChangeResolution(capabilities, kYAxis, dpi); }

// The frame is never written, but it uses up a request to skip a write.
int ChangeFrame(Capabilities& capabilities, uint32_t frameAddress) {
  SavedSettings& saved = capabilities.saved;
  if (!saved.writeThrough || saved.frameUpdate) {
    saved.writeThrough = true;
    saved.frameUpdate = false;
    capabilities.frameKept = true;
  }
  saved.StoreSavedFrame(FrameAt(frameAddress));
  return 0;
}

int ChangeBitDepth(Capabilities& capabilities, uint32_t bitDepth) {
  capabilities.saved.UpdateImageBytes(bitDepth);
  return 0;
}

int CheckAutoFeed(Capabilities& capabilities) {
  const bool feeding = IsFeederEnabled(capabilities) && capabilities.engine.Current(CAP_AUTOFEED) == 1;
  return feeding && capabilities.fittedFeeder == FEEDER_NONE ? DRVERR_NOFEEDER : 0;
}

int RefreshDeviceOnline(Capabilities& capabilities) {
  return capabilities.engine.Set(CAP_DEVICEONLINE, capabilities.queries.isOnline());
}

int RefreshFeederLoaded(Capabilities& capabilities) {
  const int loaded = IsFeederEnabled(capabilities) ? capabilities.queries.feederLoaded() : 0;
  capabilities.engine.Set(CAP_FEEDERLOADED, loaded == 1);
  return std::min(loaded, 0);
}
