#include "session/indicators.h"

#include "source.h"

uint16_t IndicatorsStoredUnder(const Store& store) {
  return store.Has(XCAP_PROGRESSDIALOG) ? XCAP_PROGRESSDIALOG : CAP_INDICATORS;
}

void NoteIndicatorsChoice(const Store& store, bool shown) { store.Manager().m_noIndicators = !shown; }

void ChooseTransferIndicator(Source& source) {
  const Store& store = source.store;
  if (store.Has(XCAP_PROGRESSDIALOG)) store.Set(CAP_INDICATORS, false);
  if (source.session.Needs(kNoIndicators)) {
    store.Set(XCAP_PROGRESSDIALOG, false);
    source.manager.m_noIndicators = 1;
  }
}
