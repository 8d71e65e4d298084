#include "session/adjustments.h"

#include "win/text.h"

namespace {

// Both names are prefixes, and case matters.
struct KnownApplication {
  std::string_view product;
  std::string_view manufacturer;
  uint32_t adjustments;
};

constexpr uint32_t kFeederSensitive = kFeederAtOpen | kFlatbedWhenFeederIsEmpty;
constexpr uint32_t kReadingSoftware = kFeederSensitive | kMemoryTransferAlways | kNoIndicators;

constexpr KnownApplication kKnownApplications[] = {
    {"OmniPage", "", kReadingSoftware},
    {"Caere", "", kReadingSoftware},
    {"OmniPage Limited Edition", "", kOnePageUnlessAsked},
    {"PhotoDeluxe", "", kOnePageUnlessAsked},
    {"Xscan Module", "", kMemoryTransferAtOpen},
    {"Xscan Module", "Xerox", kFeederSensitive},
    {"TextBridge", "", kOnePageAlways | kFeederWithWindow},
    {"Micrografx Picture Publisher", "MicroGrafX Inc.", kFailedStripEndsBatch},
    {"JASC, Inc.", "", kCloseAtQuit},
};

}  // namespace

uint32_t AdjustmentsFor(const TW_IDENTITY& application) {
  uint32_t adjustments = 0;
  for (const KnownApplication& known : kKnownApplications) {
    if (win::FieldText(application.ProductName).starts_with(known.product) &&
        win::FieldText(application.Manufacturer).starts_with(known.manufacturer)) {
      adjustments |= known.adjustments;
    }
  }
  return adjustments;
}
