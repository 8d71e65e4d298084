// The Adjust page's dealings with the manager.
#include "tone/tone_context.h"

#include "preview/pic_view.h"
#include "salvent/image_enhance_interface.h"
#include "tarrock/iop_manager.h"

namespace {

// The entries stand in the order of the ToneChannel values, because SendCurve uses the channel as
// the index.
constexpr PerChannel<uint16_t> kCurveCapabilities{XCAP_TONECURVE_MASTER, XCAP_TONECURVE_RED, XCAP_TONECURVE_GREEN,
                                                  XCAP_TONECURVE_BLUE};

// Never initialised: the curve formulas need nothing.
const C_ImageEnhanceInterface g_formulas;

}  // namespace

const C_ImageEnhanceInterface& ToneContext::Formulas() { return g_formulas; }

void ToneContext::SelectChannel(ToneChannel selected) {
  channel = selected;
  page.Item<ui::ComboBox>(IDC_CHANNEL).Select(selected);
}

// The window is tested first, so the preview is asked for an image only while the window is up.
bool ToneContext::HasPreview() const { return dispatch.IsWindowUp() && dispatch.Preview().HasImage(); }

bool ToneContext::ReadHistograms() {
  Iop_Manager* manager = dispatch.GetManager();
  if (!manager || !HasPreview()) return false;
  manager->GetHistogram(histograms[CHANNEL_MASTER].data(), histograms[CHANNEL_RED].data(),
                        histograms[CHANNEL_GREEN].data(), histograms[CHANNEL_BLUE].data(), &highestCount);
  return true;
}

void ToneContext::SendCurve(ToneChannel to, const ToneCurve& curve) const {
  dispatch.Write(CapOf<ToneCurve>::At(kCurveCapabilities[to]), curve);
}

// Does nothing without a manager. SendInTurn passes true for the last channel only: with
// kMasterLast, blue, green and red go out with false and Master with true, so four curves cost one
// redraw.
void ToneContext::EnableRefresh(bool enable) const {
  if (Iop_Manager* manager = dispatch.GetManager()) manager->EnableRefresh(enable);
}
