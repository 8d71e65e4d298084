#include "capabilities/feeder_switch.h"

#include <algorithm>

namespace {

constexpr uint32_t kBothResolutions[] = {ICAP_XRESOLUTION, ICAP_YRESOLUTION};

// A preview's resolution may be in force, so the switch starts from the saved one.
int SwitchResolutionRanges(Capabilities& capabilities, FeederType feeder) {
  CapabilityEngine& engine = capabilities.engine;
  Resolution& saved = capabilities.saved.resolution;
  const bool hasSaved = saved.x != 0 && saved.y != 0;
  if (hasSaved) {
    engine.Set(ICAP_XRESOLUTION, saved.x);
    engine.Set(ICAP_YRESOLUTION, saved.y);
  }
  for (const uint32_t id : kBothResolutions) {
    engine.ReplaceContainer(id, ResolutionRangeFor(capabilities.model, feeder));
  }
  if (!hasSaved) return 0;

  for (const uint32_t id : kBothResolutions) capabilities.client.Notify(SCANEVENT_VALUECHANGED, id);
  if (CurrentResolution(engine) == saved) return 0;
  saved = CurrentResolution(engine);
  return capabilities.saved.WriteAlways(ICAP_XRESOLUTION, saved.x);
}

// The nearest paper that the feeder can take.
uint32_t PaperFor(const DrvCapEnum& list, ScannerModel model, FeederType feeder, uint32_t paper) {
  if (FeederSwapsPaper(model, feeder, paper)) return PAPER_A3;
  if (std::count(list.items, list.items + list.count, paper)) return paper;
  return paper == PAPER_A5R ? PAPER_A5 : PAPER_STATEMENT;
}

int SwitchPaperList(Capabilities& capabilities, FeederType feeder) {
  const uint32_t paper = capabilities.engine.Current(XCAP_PAPERSIZE);
  DrvCapEnum list = PaperListFor(capabilities.model, feeder);
  list.current = PaperFor(list, capabilities.model, feeder, paper);
  if (list.current != paper) {
    if (const int error = capabilities.saved.WriteAlways(XCAP_PAPERSIZE, list.current)) return error;
  }
  return capabilities.engine.ReplaceContainer(XCAP_PAPERSIZE, list);
}

// The width is the same with and without the feeder.
void SetPhysicalSize(Capabilities& capabilities, FeederType feeder) {
  capabilities.engine.Set(ICAP_PHYSICALHEIGHT, BedLengthFor(capabilities.model, feeder));
}

}  // namespace

int ApplyFeederState(Capabilities& capabilities, bool useFeeder) {
  CapabilityEngine& engine = capabilities.engine;
  const FeederType feeder = useFeeder ? capabilities.fittedFeeder : FEEDER_NONE;
  if (FeederChangesResolutions(capabilities.model, capabilities.fittedFeeder)) {
    if (const int error = SwitchResolutionRanges(capabilities, feeder)) return error;
    for (const uint32_t id : kBothResolutions) engine.Queue(SCANEVENT_CONTAINERCHANGED, id);
  }
  if (const int error = SwitchPaperList(capabilities, feeder)) return error;
  engine.Queue(SCANEVENT_CONTAINERCHANGED, XCAP_PAPERSIZE);
  SetPhysicalSize(capabilities, feeder);
  engine.Queue(SCANEVENT_VALUECHANGED, ICAP_PHYSICALHEIGHT);
  engine.Queue(SCANEVENT_VALUECHANGED, ICAP_PHYSICALWIDTH);
  return 0;
}

void FitFrameToPaper(Capabilities& capabilities, bool useFeeder) {
  const auto paper = capabilities.CurrentPaper();
  if (!paper) return;
  CapabilityEngine& engine = capabilities.engine;
  const bool sideways = useFeeder && engine.Current(XCAP_FEEDORIENTATION) >= FEED_LEFT;
  const SheetSize sheet = sideways ? paper->AsFed().Turned() : paper->AsFed();
  engine.SetFrame(sheet.FrameAt(CurrentResolution(engine)));
  engine.Queue(SCANEVENT_VALUECHANGED, ICAP_FRAMES);
}
