// Opening and closing, the status query, and the messages of the application's loop.
#include "common/settings.h"
#include "triplets.h"
#include "win/text.h"

namespace {

void Attach(Source& source, const TW_IDENTITY& application, const TW_IDENTITY& completedSource) {
  source.session.Attach(application, completedSource);
  source.manager.SetApplicationName(std::string(win::FieldText(application.ProductName)).c_str());
  if (source.session.Needs(kFeederAtOpen)) source.store.Set(CAP_FEEDERENABLED, true);
}

}  // namespace

void CloseAtOnce(Source& source) {
  TW_USERINTERFACE unused{};
  if (source.session.state >= TwainState::Enabled) disableSource(source, unused);
  source.Close();
}

TW_UINT16 identityOpenDs(Source& source, const Request& request) {
  Require(request.origin && request.data, TWCC_BADVALUE);
  const bool inTurn = source.session.state == TwainState::Loaded;
  if (inTurn) Attach(source, *request.origin, *static_cast<const TW_IDENTITY*>(request.data));

  if (DeviceHasMark(source.deviceName.c_str(), kCameraMark)) source.camera.Open();
  source.imageTypeAtOpen = source.store.Read(XCAP_IMAGETYPE).value_or(IMAGETYPE_BW);
  if (source.session.Needs(kMemoryTransferAtOpen)) source.store.Set(ICAP_XFERMECH, TWSX_MEMORY);
  Require(inTurn, TWCC_OPERATIONERROR);
  return TWRC_SUCCESS;
}

// The data source has the identity, and answers this itself.
TW_UINT16 identityGet(Source&, TW_IDENTITY&) { return TWRC_FAILURE; }

// A source that no application has open closes at once: a source manager keeps a source whose close fails. One that
// is enabled stays exactly as it is, so that its application can still end the batch and close it.
TW_UINT16 identityClose(Source& source, TW_IDENTITY&) {
  Require(source.session.state <= TwainState::Open, TWCC_OPERATIONERROR);
  source.camera.Close();
  source.session.Detach();
  return TWRC_SUCCESS;
}

TW_UINT16 statusGet(Source& source, TW_STATUS& status) {
  status.ConditionCode = std::exchange(source.session.condition, TWCC_SUCCESS);
  return TWRC_SUCCESS;
}

TW_UINT16 eventProcess(Source& source, TW_EVENT& event) {
  Require(event.pEvent, TWCC_BADVALUE);
  if (source.IsClosed()) return TWRC_NOTDSEVENT;

  const MSG message = *static_cast<const MSG*>(event.pEvent);
  if (source.manager.AppWindowMsg(message)) {
    event.TWMessage = MSG_NULL;
    return TWRC_DSEVENT;
  }
  if (message.message != WM_QUIT || !source.session.Needs(kCloseAtQuit)) return TWRC_NOTDSEVENT;
  CloseAtOnce(source);
  return TWRC_DSEVENT;
}
