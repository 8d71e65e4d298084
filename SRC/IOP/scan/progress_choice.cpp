/*
 * Applies a client's wish for indicators through the capabilities that control each progress
 * display.
 */
#include "scan/progress_choice.h"

void QuietDriverDialogIfAsked(const ScanContext& context) {
  if (context.manager.m_noIndicators != 0) context.caps.Set(XCAP_PROGRESSDIALOG, 0u);
}

bool ShowsOwnProgressWindow(const ScanContext& context) { return context.caps.Get(CAP_INDICATORS) != 0; }
