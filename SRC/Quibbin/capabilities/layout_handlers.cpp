// DAT_IMAGELAYOUT: ICAP_FRAMES in another record, together with the numbers of the document and the page.
#include "triplets.h"

namespace {

constexpr TW_UINT32 kFirst = 1;
constexpr TW_UINT32 kDontCare = UINT32_MAX;

TW_FRAME AskForFrame(Source& source, TW_UINT16 (*handler)(Source&, TW_CAPABILITY&)) try {
  TW_CAPABILITY capability{ICAP_FRAMES, 0, nullptr};
  handler(source, capability);
  const win::GlobalBlock container(capability.hContainer);
  return ReadOneValue(container.Get(), TWTY_FRAME).frame;
} catch (const TwError& error) {
  // The application did not ask about a capability, and would not understand the condition.
  throw TwError{TWCC_SUCCESS, error.result};
}

}  // namespace

TW_UINT16 imageLayoutGet(Source& source, TW_IMAGELAYOUT& layout) {
  layout = {AskForFrame(source, capabilityGet), source.batch.documentNumber, source.batch.pageNumber, kFirst};
  return TWRC_SUCCESS;
}

TW_UINT16 imageLayoutGetDefault(Source& source, TW_IMAGELAYOUT& layout) {
  layout = {AskForFrame(source, capabilityGetDefault), kFirst, kFirst, kFirst};
  return TWRC_SUCCESS;
}

TW_UINT16 imageLayoutReset(Source& source, TW_IMAGELAYOUT& layout) {
  layout = {AskForFrame(source, capabilityReset), kFirst, kFirst, kFirst};
  source.batch.documentNumber = source.batch.pageNumber = kFirst;
  return TWRC_SUCCESS;
}

TW_UINT16 imageLayoutSet(Source& source, TW_IMAGELAYOUT& layout) {
  TW_CAPABILITY capability{ICAP_FRAMES, 0, nullptr};
  AnswerOneValue(capability, TWTY_FRAME, {.frame = layout.Frame});
  const win::GlobalBlock container(capability.hContainer);
  const TW_UINT16 result = capabilitySet(source, capability);
  if (result != TWRC_SUCCESS) return result;

  if (layout.DocumentNumber != kDontCare) source.batch.documentNumber = layout.DocumentNumber;
  if (layout.PageNumber != kDontCare) source.batch.pageNumber = layout.PageNumber;
  return TWRC_SUCCESS;
}
