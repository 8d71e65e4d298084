// Enabling and disabling. Enabling turns what the application negotiated into what the driver goes by, and then
// shows the window or, without one, starts the scan.
#include <algorithm>
#include <utility>

#include "session/indicators.h"
#include "tarrock/page_handshake.h"
#include "triplets.h"

namespace {

// To an application the two kinds of black and white are one, so asking for it must not undo the user's choice.
void KeepKindOfBlackAndWhite(const Source& source) {
  const std::optional<uint32_t> current = source.store.Read(XCAP_IMAGETYPE);
  if (!current) return;
  const bool both = IsBilevel(*current) && IsBilevel(source.imageTypeAtOpen);
  source.store.Set(XCAP_IMAGETYPE, both ? source.imageTypeAtOpen : *current);
}

void WithdrawFourBitGrey(const Store& store) {
  std::vector<uint32_t> types = store.List(XCAP_IMAGETYPE);
  std::erase(types, IMAGETYPE_GRAY4);
  constexpr uint32_t kInstead = IMAGETYPE_GRAY8;
  if (store.Read(XCAP_IMAGETYPE) == IMAGETYPE_GRAY4) store.SetUnsaved(XCAP_IMAGETYPE, kInstead);
  if (store.ReadDefault(XCAP_IMAGETYPE) == IMAGETYPE_GRAY4) {
    store.Manager().SetDefaultCapability(XCAP_IMAGETYPE, &kInstead);
  }
  store.SetList(XCAP_IMAGETYPE, types);
}

void PrepareTransfer(Source& source) {
  const Store& store = source.store;
  PageHandshake(source.manager).AllowWaiting();
  if (source.session.Needs(kMemoryTransferAlways)) store.Set(ICAP_XFERMECH, TWSX_MEMORY);
  if (source.session.Needs(kOnePageAlways)) store.Set(CAP_XFERCOUNT, 1);
  ChooseTransferIndicator(source);
  KeepKindOfBlackAndWhite(source);
  if (store.Read(ICAP_XFERMECH) == TWSX_MEMORY) WithdrawFourBitGrey(store);
}

void AvoidEmptyFeeder(Source& source) {
  source.feederToRestore = source.store.IsOn(CAP_FEEDERENABLED) && source.store.IsOff(CAP_FEEDERLOADED);
  if (source.feederToRestore) source.store.Set(CAP_FEEDERENABLED, false);
}

// A single page needs neither both sides nor an order, but the batch after it gets the user's settings again.
void SetForOnePage(Source& source, CapOf<uint32_t> cap, uint32_t value) {
  const std::optional<uint32_t> current = source.store.Read(cap);
  if (!current || *current == value) return;
  source.settingsToRestore.emplace_back(cap, *current);
  source.store.SetUnsaved(cap, value);
}

void ApplyTransferCount(Source& source, bool showWindow) {
  const Store& store = source.store;
  if (source.session.Needs(kOnePageUnlessAsked) && !source.manager.HasCapChanged(CAP_XFERCOUNT)) {
    store.Set(CAP_XFERCOUNT, 1);
  }
  if (!source.manager.HasCapChanged(CAP_XFERCOUNT)) return;

  const uint32_t count = store.Read(CAP_XFERCOUNT).value_or(kAllPages);
  store.Set(XCAP_PAGECOUNT, count);
  if (count != 1) return;
  store.Set(XCAP_CONTINUOUSSCAN, false);
  if (!showWindow) SetForOnePage(source, XCAP_DUPLEX, false);
}

void SetPageCount(const Store& store) {
  const uint32_t count = store.Read(CAP_XFERCOUNT).value_or(kAllPages);
  if (store.Set(XCAP_PAGECOUNTMODE, false)) store.Set(XCAP_PAGECOUNT, store.IsOn(CAP_AUTOFEED) ? count : 1);
}

// An application that has shown interest in the feeder means to use it, even when it never set CAP_AUTOFEED.
void FeedForApplication(const Source& source) {
  const Store& store = source.store;
  if (source.translator.FeederUsed() && store.IsOff(CAP_AUTOFEED) && store.IsOn(CAP_FEEDERENABLED)) {
    store.SetUnsaved(CAP_AUTOFEED, uint32_t{true});
    // The spooler goes by the page count, and would stop after the flatbed's one page.
    if (store.IsOn(XCAP_SPOOLING)) SetPageCount(store);
  }
}

void PutSettingsBack(Source& source) {
  source.store.Set(XCAP_PAGECOUNT, 0);
  for (const auto& [cap, value] : std::exchange(source.settingsToRestore, {})) {
    source.store.SetUnsaved(CapOf<uint32_t>::At(cap), value);
  }
  if (std::exchange(source.feederToRestore, false)) source.store.Set(CAP_FEEDERENABLED, true);
}

void ScanWithoutWindow(Source& source) {
  if (source.store.Read(CAP_XFERCOUNT) == 1u) SetForOnePage(source, XCAP_SCANORDER, SCANORDER_ASCENDING);
  FeedForApplication(source);
  if (source.manager.FinalScan(nullptr) >= 0) return;
  source.session.state = TwainState::Open;
  PutSettingsBack(source);
  throw TwError{TWCC_BUMMER};
}

}  // namespace

TW_UINT16 enableSource(Source& source, TW_USERINTERFACE& request) {
  Session& session = source.session;
  PrepareTransfer(source);
  // The feeder that an enable held back stays due for its return: an enable out of turn must not make it lost.
  Require(session.state == TwainState::Open, TWCC_SEQERROR);

  if (!request.ShowUI && session.Needs(kFlatbedWhenFeederIsEmpty)) AvoidEmptyFeeder(source);
  ApplyTransferCount(source, request.ShowUI);
  session.state = TwainState::Enabled;

  const bool windowForced = !request.ShowUI && source.store.IsOff(CAP_UICONTROLLABLE);
  const bool showWindow = request.ShowUI || windowForced;
  // The scanning window is always made without a parent, whatever the application passed, and the structure that
  // the application gets back has always said so; applications may read it.
  request.hParent = nullptr;
  if (showWindow && session.Needs(kFeederWithWindow)) source.store.Set(CAP_FEEDERENABLED, true);
  if (source.manager.EnableIop(nullptr, showWindow) < 0) {
    source.manager.DisableIop();
    session.state = TwainState::Open;
    PutSettingsBack(source);
    throw TwError{TWCC_OPERATIONERROR};
  }

  SetPageCount(source.store);
  if (!showWindow) ScanWithoutWindow(source);
  if (!windowForced) return TWRC_SUCCESS;
  session.condition = TWCC_SUCCESS;
  return TWRC_CHECKSTATUS;
}

TW_UINT16 disableSource(Source& source, TW_USERINTERFACE&) {
  if (source.session.state > TwainState::Enabled) source.batch.Abort();
  source.session.state = TwainState::Open;
  source.manager.DisableIop();
  source.batch.Forget();
  PutSettingsBack(source);
  return TWRC_SUCCESS;
}
